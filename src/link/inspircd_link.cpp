#include "link/inspircd_link.h"

#include <algorithm>
#include <vector>

#include "link/inspircd_lines.h"
#include "link/inspircd_wire.h"
#include "state/service_context.h"
#include "store/unix_time.h"
#include "store/text.h"

namespace kestrune {
namespace {

// The reason a G-line shows the user it refuses.
constexpr std::string_view kAutoKillReason = "User banned from network";

bool IsChannelOrMask(std::string_view target) {
    return !target.empty() && (target.front() == '#' || target.front() == '$');
}

}  // namespace

void InspircdLink::Send(const std::string& line) { ctx_.SendLine(line); }

InspircdLink::InspircdLink(ServiceContext& ctx, std::string sid)
    : ServerLink(ctx), sid_(std::move(sid)), uids_(sid_) {}

bool InspircdLink::IsOurServer(std::string_view id) const {
    if (id == sid_) return true;
    return std::any_of(jupeSids_.begin(), jupeSids_.end(),
                       [&](const auto& jupe) { return jupe.second == id; });
}

// The clock is local time; the wire wants seconds since 1970 UTC.
std::int64_t InspircdLink::UnixNow() const { return UnixSeconds(ctx_.Now()); }

std::string InspircdLink::SourceId(std::string_view from) const {
    if (SameFolded(from, ctx_.names.serverName)) return sid_;
    const std::string uid = network_.UidOf(from);
    return uid.empty() ? std::string(from) : uid;
}

std::string InspircdLink::TargetId(std::string_view nick) const {
    if (IsChannelOrMask(nick)) return std::string(nick);
    const std::string uid = network_.UidOf(nick);
    return uid.empty() ? std::string(nick) : uid;
}

std::int64_t InspircdLink::ChannelTime(std::string_view channel) const {
    // A channel joined with no time heard (an IJOIN we could not place)
    // counts as unknown: a time of 0 would reset the channel.
    const NetworkChannel* known = network_.FindChannel(channel);
    return known != nullptr && known->createdAt > 0 ? known->createdAt : UnixNow();
}

std::string InspircdLink::WireModes(std::string_view channel, std::string_view modes) {
    std::string_view rest = modes;
    const std::string_view letters = SplitWordView(rest);
    std::string wire(letters);
    bool adding = true;
    for (const char letter : letters) {
        if (letter == '+' || letter == '-') {
            adding = letter == '+';
            continue;
        }
        if (!ModeTakesParameter(letter, adding)) continue;
        const std::string_view parameter = SplitWordView(rest);
        if (parameter.empty()) break;
        wire += ' ';
        if (letter == 'o' || letter == 'v') {
            wire += TargetId(parameter);
            continue;
        }
        if (letter == 'b') {
            if (adding) network_.AddBan(channel, parameter);
            else network_.RemoveBan(channel, parameter);
        }
        wire += parameter;
    }
    return wire;
}

void InspircdLink::Handshake(std::string_view password, std::string_view serverName,
                             std::string_view description) {
    network_.Clear();
    uids_.Reset();
    jupeSids_.clear();
    waitingJupes_.clear();
    accounts_.clear();
    uplinkSid_.clear();
    uplinkBurstEnded_ = false;
    // An empty burst: our clients follow as the services introduce them,
    // as they would after the burst.
    const std::int64_t now = UnixNow();
    for (const std::string& line :
         {inspircd::CapabStart(), inspircd::CapabEnd(),
          inspircd::Server(serverName, password, sid_, description), inspircd::Burst(sid_, now),
          inspircd::EndBurst(sid_)}) {
        ctx_.socket.WriteLine(line);
    }
    ctx_.socket.Flush();
}

void InspircdLink::Pong(std::string_view token) {
    // token is the id the uplink pinged: ours or a jupe's.
    if (!IsOurServer(token) || uplinkSid_.empty()) return;
    Send(inspircd::Pong(token, uplinkSid_));
}

void InspircdLink::Raw(std::string_view line) { ctx_.SendLine(line); }

void InspircdLink::IntroduceClient(std::string_view nick, std::string_view userName,
                                   std::string_view host, std::string_view realName) {
    const std::string uid = uids_.Next();
    network_.AddUser(uid, nick);
    Send(inspircd::Uid(sid_, {uid, UnixNow(), nick, userName, host, "+", realName}));
}

void InspircdLink::SetClientModes(std::string_view client, std::string_view modes) {
    const std::string uid = SourceId(client);
    Send(inspircd::UserMode(uid, uid, modes));
}

void InspircdLink::QuitClient(std::string_view client, std::string_view reason) {
    const std::string uid = SourceId(client);
    Send(inspircd::Quit(uid, reason));
    network_.RemoveUser(uid);
}

void InspircdLink::IntroduceServer(std::string_view name, std::string_view description) {
    const std::string key = FoldCase(name);
    if (jupeSids_.count(key) != 0) return;
    // Until the uplink has named its servers, a jupe could collide with one
    // of them; a collision closes the whole link.
    if (!uplinkBurstEnded_ || !network_.ServerSid(name).empty()) {
        waitingJupes_[key] = {std::string(name), std::string(description)};
        return;
    }
    // A SID nobody uses: our first digit and two more letters or digits.
    std::string newSid = sid_;
    for (int n = 0; n < 36 * 36; ++n) {
        constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        newSid[1] = kDigits[n / 36];
        newSid[2] = kDigits[n % 36];
        if (newSid != sid_ && newSid != uplinkSid_ && !network_.SidInUse(newSid) && !IsOurServer(newSid))
            break;
    }
    jupeSids_[key] = newSid;
    Send(inspircd::IntroduceServer(sid_, name, newSid, description));
}

void InspircdLink::ServerGone(std::string_view name) {
    const auto waiting = waitingJupes_.find(FoldCase(name));
    if (waiting == waitingJupes_.end()) return;
    const auto [jupeName, description] = waiting->second;
    waitingJupes_.erase(waiting);
    IntroduceServer(jupeName, description);
}

void InspircdLink::UplinkBurstEnded() {
    uplinkBurstEnded_ = true;
    std::vector<std::pair<std::string, std::string>> ready;
    for (const auto& [key, jupe] : waitingJupes_) {
        if (network_.ServerSid(jupe.first).empty()) ready.push_back(jupe);
    }
    for (const auto& [name, description] : ready) {
        waitingJupes_.erase(FoldCase(name));
        IntroduceServer(name, description);
    }
}

void InspircdLink::RemoveServer(std::string_view name, std::string_view reason) {
    const std::string key = FoldCase(name);
    waitingJupes_.erase(key);
    if (jupeSids_.erase(key) != 0) return Send(inspircd::Squit(sid_, name, reason));
    // A real server is asked to leave by the server it is linked to; a name
    // nobody holds needs no line.
    if (!network_.ServerSid(name).empty())
        Send(inspircd::Rsquit(sid_, name, reason));
}

void InspircdLink::Notice(std::string_view from, std::string_view to, std::string_view text) {
    Send(inspircd::Message(SourceId(from), "NOTICE", TargetId(to), text));
}

void InspircdLink::Numeric(std::string_view code, std::string_view nick, std::string_view text) {
    Send(inspircd::Numeric(sid_, TargetId(nick), code, text));
}

void InspircdLink::Wallops(std::string_view text) { Send(inspircd::Wallops(sid_, text)); }

// InspIRCd has no GLOBOPS or GNOTICE between servers without extra modules;
// the server notice of the remote-announcement mask reaches the operators
// on every server.
void InspircdLink::OperatorMessage(std::string_view, std::string_view text) {
    Send(inspircd::ServerNotice(sid_, text));
}

void InspircdLink::OperatorNotice(std::string_view, std::string_view text) {
    Send(inspircd::ServerNotice(sid_, text));
}

// "$*" reaches every user; a U-lined client needs no operator status for it.
void InspircdLink::NetworkNotice(std::string_view from, std::string_view text) {
    Send(inspircd::Message(SourceId(from), "NOTICE", "$*", text));
}

void InspircdLink::SendKill(std::string_view from, std::string_view nick, std::string_view reason) {
    const std::string uid = TargetId(nick);
    // One of our own clients (an enforcer released early) leaves by QUIT.
    if (uid.rfind(sid_, 0) == 0 && IsUid(uid)) {
        QuitClient(nick, reason);
        return;
    }
    Send(inspircd::Kill(SourceId(from), uid, reason));
    // The server answers with the user's QUIT; a user it no longer knows of
    // is not reported to the services twice.
    network_.RemoveUser(uid);
}

void InspircdLink::MarkNickRegistered(std::string_view, std::string_view nick, bool registered) {
    const std::string uid = TargetId(nick);
    Send(inspircd::UserMode(sid_, uid, registered ? "+r" : "-r"));
    if (registered) {
        // The account is the nick as its user spells it on the network.
        const std::string account = network_.NickOf(uid);
        Send(inspircd::AccountName(sid_, uid, account));
        accounts_[uid] = account;
    } else if (accounts_.erase(uid) != 0) {
        Send(inspircd::AccountName(sid_, uid, ""));
    }
}

// The staff modes of the classic dialect mean other things on InspIRCd (R is
// "deaf to unregistered users"): they are not sent.
void InspircdLink::ForceUserModes(std::string_view, std::string_view, std::string_view) {}

void InspircdLink::JoinChannel(std::string_view client, std::string_view channel) {
    const std::string uid = SourceId(client);
    const std::int64_t createdAt = ChannelTime(channel);
    Send(inspircd::Fjoin(sid_, channel, createdAt, "", uid));
    network_.Join(channel, createdAt, uid);
}

void InspircdLink::JoinChannelToEnforce(std::string_view client, std::string_view channel) {
    JoinChannel(client, channel);
}

void InspircdLink::PartChannel(std::string_view client, std::string_view channel) {
    const std::string uid = SourceId(client);
    Send(inspircd::Part(uid, channel));
    network_.Part(channel, uid);
}

void InspircdLink::PartAllChannels(std::string_view client) {
    const std::string uid = SourceId(client);
    for (const std::string& channel : network_.ChannelsOf(uid)) {
        Send(inspircd::Part(uid, channel));
        network_.Part(channel, uid);
    }
}

void InspircdLink::ChannelMode(std::string_view from, std::string_view channel,
                               std::string_view modes) {
    // A query for the channel's modes gets no answer between servers.
    if (modes.empty()) return;
    const std::string source = SourceId(from);
    const std::string wire = WireModes(channel, modes);
    const NetworkChannel* known = network_.FindChannel(channel);
    if (known != nullptr && known->createdAt > 0)
        return Send(inspircd::Fmode(source, channel, known->createdAt, wire));
    Send(inspircd::Mode(source, channel, wire));
}

void InspircdLink::Kick(std::string_view from, std::string_view channel, std::string_view nick,
                        std::string_view reason) {
    const std::string uid = TargetId(nick);
    Send(inspircd::Kick(SourceId(from), channel, uid, reason));
    network_.Part(channel, uid);
}

void InspircdLink::Invite(std::string_view from, std::string_view nick, std::string_view channel) {
    Send(inspircd::Invite(SourceId(from), TargetId(nick), channel, ChannelTime(channel)));
}

// The classic stamp is made to lose against the topic it answers; here the
// newer topic wins, so the kept topic goes out as the newest the channel saw.
void InspircdLink::SetTopic(std::string_view from, std::string_view channel, std::string_view setter,
                            long long, std::string_view topic) {
    NetworkChannel* known = network_.FindChannel(channel);
    const std::int64_t createdAt = ChannelTime(channel);
    std::int64_t setAt = UnixNow();
    if (known != nullptr) {
        setAt = std::max(setAt, known->topicSetAt + 1);
        known->topicSetAt = setAt;
    }
    Send(inspircd::Ftopic(SourceId(from), channel, createdAt, setAt, setter, topic));
}

// InspIRCd answers no WHO and no ban-list query from another server's
// client (a WHO even closes the link): the dialect answers from what it
// keeps, in the form of the classic replies. Our own clients are not
// listed: the services do not kick themselves.
void InspircdLink::ListChannelMembers(std::string_view from, std::string_view channel) {
    const NetworkChannel* known = network_.FindChannel(channel);
    if (known == nullptr) return;
    const std::string server = network_.ServerName(uplinkSid_);
    for (const std::string& uid : known->memberUids) {
        if (uid.rfind(sid_, 0) == 0) continue;
        answers_.push_back(":" + server + " 352 " + std::string(from) + " " + std::string(channel) +
                           " * * " + server + " " + network_.NickOf(uid) + " H :0 *");
    }
    answers_.push_back(":" + server + " 315 " + std::string(from) + " " + std::string(channel) +
                       " :End of /WHO list.");
}

void InspircdLink::ListChannelBans(std::string_view from, std::string_view channel) {
    const NetworkChannel* known = network_.FindChannel(channel);
    if (known == nullptr) return;
    const std::string server = network_.ServerName(uplinkSid_);
    for (const std::string& mask : known->bans) {
        answers_.push_back(":" + server + " 367 " + std::string(from) + " " + std::string(channel) +
                           " " + mask);
    }
    answers_.push_back(":" + server + " 368 " + std::string(from) + " " + std::string(channel) +
                       " :End of channel ban list");
}

void InspircdLink::AddAutoKill(std::string_view hostMask, std::string_view userMask) {
    const std::string mask = std::string(userMask) + "@" + std::string(hostMask);
    Send(inspircd::AddGline(sid_, mask, ctx_.names.serverName, UnixNow(), kAutoKillReason));
}

void InspircdLink::RemoveAutoKill(std::string_view hostMask, std::string_view userMask) {
    Send(inspircd::DelGline(sid_, std::string(userMask) + "@" + std::string(hostMask)));
}

}  // namespace kestrune
