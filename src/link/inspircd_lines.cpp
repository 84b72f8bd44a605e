/*
 * Builds each outgoing InspIRCd line as a string, without CR LF, by streaming pieces and numbers
 * into a fresh LineText and taking its text. No builder keeps state between calls, and none
 * translates names: callers pass UIDs, SIDs and channel times already resolved. Free text always
 * goes last, after " :".
 */
#include "link/inspircd_lines.h"

namespace kestrune::inspircd {
namespace {

// Joins the pieces of a line; numbers are written in decimal.
class LineText {
public:
    LineText& operator<<(std::string_view text) {
        line_.append(text);
        return *this;
    }
    // Numbers are written in decimal with std::to_string, so a negative time would appear with its
    // minus sign.
    LineText& operator<<(std::int64_t number) {
        line_.append(std::to_string(number));
        return *this;
    }
    // Moves the text out, leaving the builder spent; each line is built on its own temporary.
    std::string Take() { return std::move(line_); }

private:
    std::string line_;
};

std::string FromSid(std::string_view sid, std::string_view rest) {
    return (LineText() << ":" << sid << " " << rest).Take();
}

}  // namespace

// Gives "CAPAB START 1205".
std::string CapabStart() { return (LineText() << "CAPAB START " << kProtocolVersion).Take(); }

std::string CapabEnd() { return "CAPAB END"; }

std::string Server(std::string_view name, std::string_view password, std::string_view sid,
                   std::string_view description) {
    // The inbound side reads the uplink's SERVER line with the SID at params[3], which is the same
    // place this line puts ours.
    return (LineText() << "SERVER " << name << " " << password << " 0 " << sid << " :" << description)
        .Take();
}

std::string Burst(std::string_view sid, std::int64_t now) {
    return (LineText() << ":" << sid << " BURST " << now).Take();
}

std::string EndBurst(std::string_view sid) { return FromSid(sid, "ENDBURST"); }

std::string Uid(std::string_view sid, const ClientIntroduction& c) {
    return (LineText() << ":" << sid << " UID " << c.uid << " " << c.signon << " " << c.nick << " "
                       << c.host << " " << c.host << " " << c.user << " 0.0.0.0 " << c.signon << " "
                       << c.modes << " :" << c.realName)
        .Take();
}

std::string IntroduceServer(std::string_view sid, std::string_view name, std::string_view newSid,
                            std::string_view description) {
    // Sent from our SID and introducing name with newSid, so the network sees it as a server
    // behind ours.
    return (LineText() << ":" << sid << " SERVER " << name << " " << newSid << " :" << description)
        .Take();
}

std::string Squit(std::string_view sid, std::string_view server, std::string_view reason) {
    return (LineText() << ":" << sid << " SQUIT " << server << " :" << reason).Take();
}

std::string Rsquit(std::string_view sid, std::string_view server, std::string_view reason) {
    return (LineText() << ":" << sid << " RSQUIT " << server << " :" << reason).Take();
}

std::string Message(std::string_view fromUid, std::string_view command, std::string_view target,
                    std::string_view text) {
    return (LineText() << ":" << fromUid << " " << command << " " << target << " :" << text).Take();
}

std::string Kill(std::string_view sid, std::string_view targetUid, std::string_view reason) {
    return (LineText() << ":" << sid << " KILL " << targetUid << " :" << reason).Take();
}

std::string Quit(std::string_view uid, std::string_view reason) {
    return (LineText() << ":" << uid << " QUIT :" << reason).Take();
}

std::string UserMode(std::string_view sid, std::string_view targetUid, std::string_view modes) {
    return (LineText() << ":" << sid << " MODE " << targetUid << " " << modes).Take();
}

std::string AccountName(std::string_view sid, std::string_view targetUid, std::string_view account) {
    return (LineText() << ":" << sid << " METADATA " << targetUid << " accountname :" << account).Take();
}

std::string Fjoin(std::string_view sid, std::string_view channel, std::int64_t createdAt,
                  std::string_view prefixModes, std::string_view uid) {
    // The channel modes are a bare "+" and there is one member. With empty prefixes, Fjoin("0AB",
    // "#a", 100, "", "0ABAAAAAA") gives ":0AB FJOIN #a 100 + :,0ABAAAAAA".
    return (LineText() << ":" << sid << " FJOIN " << channel << " " << createdAt << " + :" << prefixModes
                       << "," << uid)
        .Take();
}

std::string Fmode(std::string_view fromId, std::string_view channel, std::int64_t createdAt,
                  std::string_view modesAndParameters) {
    // The modes and parameters go out as plain words with no colon, so a parameter must not
    // contain a blank.
    return (LineText() << ":" << fromId << " FMODE " << channel << " " << createdAt << " "
                       << modesAndParameters)
        .Take();
}

std::string Mode(std::string_view fromId, std::string_view channel, std::string_view modesAndParameters) {
    return (LineText() << ":" << fromId << " MODE " << channel << " " << modesAndParameters).Take();
}

std::string Ftopic(std::string_view fromUid, std::string_view channel, std::int64_t createdAt,
                   std::int64_t topicSetAt, std::string_view setter, std::string_view topic) {
    // For example, ":0ABAAAAAA FTOPIC #a 100 250 Bob :Welcome".
    return (LineText() << ":" << fromUid << " FTOPIC " << channel << " " << createdAt << " " << topicSetAt
                       << " " << setter << " :" << topic)
        .Take();
}

std::string Part(std::string_view uid, std::string_view channel) {
    return (LineText() << ":" << uid << " PART " << channel).Take();
}

std::string Kick(std::string_view fromUid, std::string_view channel, std::string_view targetUid,
                 std::string_view reason) {
    return (LineText() << ":" << fromUid << " KICK " << channel << " " << targetUid << " :" << reason)
        .Take();
}

std::string Invite(std::string_view fromUid, std::string_view targetUid, std::string_view channel,
                   std::int64_t createdAt) {
    // The channel time comes last, after the channel.
    return (LineText() << ":" << fromUid << " INVITE " << targetUid << " " << channel << " " << createdAt)
        .Take();
}

std::string Wallops(std::string_view fromId, std::string_view text) {
    return (LineText() << ":" << fromId << " WALLOPS :" << text).Take();
}

std::string ServerNotice(std::string_view sid, std::string_view text) {
    // Goes out under the server-notice mask letter A.
    return (LineText() << ":" << sid << " SNONOTICE A :" << text).Take();
}

std::string Numeric(std::string_view sid, std::string_view targetUid, std::string_view numeric,
                    std::string_view parameters) {
    // Our SID appears both as source and as first parameter. For example, ":0AB NUM 0AB 0CDAAAAAB
    // 352 text".
    return (LineText() << ":" << sid << " NUM " << sid << " " << targetUid << " " << numeric << " "
                       << parameters)
        .Take();
}

std::string AddGline(std::string_view sid, std::string_view mask, std::string_view setter,
                     std::int64_t now, std::string_view reason) {
    // The setter is written as given (the link passes the services' server name), followed by the
    // current time and then duration 0.
    return (LineText() << ":" << sid << " ADDLINE G " << mask << " " << setter << " " << now << " 0 :"
                       << reason)
        .Take();
}

std::string DelGline(std::string_view sid, std::string_view mask) {
    // The G-line is named only by its type and mask.
    return (LineText() << ":" << sid << " DELLINE G " << mask).Take();
}

std::string Pong(std::string_view pinged, std::string_view asker) {
    // For example, Pong("0AB", "1XY") gives ":0AB PONG 1XY".
    return (LineText() << ":" << pinged << " PONG " << asker).Take();
}

}  // namespace kestrune::inspircd
