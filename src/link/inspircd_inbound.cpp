/*
 * Turns each InspIRCd line into zero or more classic lines appended to out, and keeps the link's
 * network record up to date on the way. Translate parses the line, drops it if it names a departed
 * user, resolves the source id to a nick or server name, and then either handles the command
 * itself or hands it to a helper for introductions, joins, modes or topics. Lines without a source
 * come from the uplink before it has a SID with us; its SERVER line records that SID on the link.
 * SQUIT and the uplink's ENDBURST call back into the link, which may then introduce jupes that
 * were waiting.
 */
#include "link/inspircd_inbound.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "link/inspircd_ids.h"
#include "link/inspircd_link.h"
#include "link/inspircd_wire.h"

namespace kestrune {
namespace {

// A failed parse leaves 0, and only leading digits count. For example, "abc" gives 0 and "12x"
// gives 12.
std::int64_t Number(std::string_view word) {
    std::int64_t value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// Joins parts with blanks; the last one becomes a trailing text.
std::string Line(std::initializer_list<std::string_view> parts, std::string_view trailing) {
    std::string line;
    for (const std::string_view part : parts) {
        line += part;
        line += ' ';
    }
    // The colon is always written, so an empty trailing text still gives a well-formed line, such
    // as "ERROR :".
    line += ':';
    line += trailing;
    return line;
}

}  // namespace

// A nine-character id with a leading digit is looked up as a user; anything else is looked up as a
// server.
std::string InspircdInbound::SourceName(std::string_view id) const {
    if (IsUid(id)) return link_.Network().NickOf(id);
    return link_.Network().ServerName(id);
}

void InspircdInbound::Translate(std::string_view text, std::vector<std::string>& out) {
    WireLine wire;
    // A line that cannot be parsed yields nothing and changes no state.
    if (!ParseWireLine(text, wire)) return;
    InspircdNetwork& net = link_.Network();
    const std::string_view command = wire.command;

    if (wire.source.empty()) {
        // The uplink's own lines before it has a SID with us.
        if (command == "SERVER" && wire.params.size() >= 5) {
            // This is the same layout that inspircd::Server writes: params[0] is the name and
            // params[3] is the SID. The classic form carries hop count 1 and the description.
            net.AddServer(wire.params[3], wire.params[0]);
            link_.SetUplinkSid(wire.params[3]);
            out.push_back(Line({"SERVER", wire.params[0], "1"}, wire.params.back()));
        } else if (command == "ERROR") {
            out.push_back(Line({"ERROR"}, wire.Param(0)));
        }
        return;
    }
    const bool fromUser = IsUid(wire.source);
    // A line from a user who is gone (a QUIT after our own KILL) names nobody.
    if (fromUser && !net.KnowsUser(wire.source)) return;
    // Computed before dispatch, so a later rename or removal in this same line cannot change the
    // name the classic line shows.
    const std::string source = SourceName(wire.source);

    if (command == "UID") return Introduce(wire, out);
    if (command == "FJOIN" || command == "IJOIN") return ChannelJoin(wire, out);
    if (command == "FMODE") return ChannelMode(wire, 2, out);
    if (command == "FTOPIC") return Topic(wire, out);
    if (command == "PING") {
        out.push_back("PING " + std::string(wire.Param(0)));
        return;
    }
    if (command == "PRIVMSG") {
        const std::string_view target = wire.Param(0);
        // Only messages addressed to a user id go on; messages to channels or masks produce
        // nothing.
        if (!IsUid(target)) return;
        out.push_back(Line({":" + source, "PRIVMSG", net.NickOf(target)}, wire.Param(1)));
        return;
    }
    if (command == "MODE") {
        const std::string_view target = wire.Param(0);
        // In MODE the letters follow the target directly; in FMODE the channel time sits between
        // them, which is why the index is 2 there.
        if (!target.empty() && target.front() == '#') return ChannelMode(wire, 1, out);
        // A user's own modes; the mode parameters (a snomask) are not read.
        if (target == wire.source) out.push_back(Line({":" + source, "MODE", source}, wire.Param(1)));
        return;
    }
    if (command == "OPERTYPE") {
        out.push_back(Line({":" + source, "MODE", source}, "+o"));
        return;
    }
    if (command == "NICK") {
        // The line is built with the old nick before RenameUser, so the classic NICK still names
        // the user who changed.
        out.push_back(Line({":" + source, "NICK"}, wire.Param(0)));
        net.RenameUser(wire.source, wire.Param(0));
        return;
    }
    if (command == "SAVE") {
        // A collision renamed the user to its UID.
        const std::string_view uid = wire.Param(0);
        if (!net.KnowsUser(uid)) return;
        // The user's current nick is looked up before the rename, because afterwards the user's
        // nick is its UID.
        out.push_back(Line({":" + net.NickOf(uid), "NICK"}, uid));
        net.RenameUser(uid, uid);
        return;
    }
    if (command == "QUIT") {
        // The line is built before the user is removed, because source was resolved earlier.
        out.push_back(Line({":" + source, "QUIT"}, wire.Param(0)));
        net.RemoveUser(wire.source);
        return;
    }
    if (command == "KILL") {
        const std::string_view victim = wire.Param(0);
        // A victim no longer known, such as one whose QUIT already removed it, gives no second
        // KILL.
        if (!net.KnowsUser(victim)) return;
        out.push_back(Line({":" + source, "KILL", net.NickOf(victim)}, wire.Param(1)));
        net.RemoveUser(victim);
        return;
    }
    // PART and KICK only update membership; the KICK victim is the UID in Param(1). Neither gives
    // a classic line.
    if (command == "PART") return net.Part(wire.Param(0), wire.source);
    if (command == "KICK") return net.Part(wire.Param(0), wire.Param(1));
    if (command == "AWAY") {
        // Back from away: no parameters.
        if (wire.params.empty()) out.push_back(":" + source + " AWAY :");
        return;
    }
    if (command == "MOTD" || command == "ADMIN" || command == "INFO") {
        out.push_back(Line({":" + source, std::string(command)}, wire.Param(0)));
        return;
    }
    if (command == "STATS") {
        out.push_back(Line({":" + source, "STATS", wire.Param(0)}, wire.Param(1)));
        return;
    }
    if (command == "SERVER" && wire.params.size() >= 2) {
        net.AddServer(wire.params[1], wire.params[0]);
        // Every server introduced behind the uplink is given hop count 2, however far away it
        // really is.
        out.push_back(Line({":" + source, "SERVER", wire.params[0], "2"}, wire.params.back()));
        return;
    }
    if (command == "SQUIT") {
        // The name is read before the server is removed, so both the classic SQUIT and ServerGone
        // can still name it.
        const std::string name = net.ServerName(wire.Param(0));
        net.RemoveServer(wire.Param(0));
        out.push_back(Line({":" + source, "SQUIT", name}, wire.Param(1)));
        link_.ServerGone(name);
        return;
    }
    if (command == "ENDBURST") {
        // Only the uplink's own ENDBURST marks the burst as over; ENDBURST from servers behind it
        // is ignored.
        if (wire.source == link_.UplinkSid()) link_.UplinkBurstEnded();
        return;
    }
    if (command == "ERROR") out.push_back(Line({"ERROR"}, wire.Param(0)));
}

// ":<sid> UID <uid> <ts> <nick> <host> <shown host> <user> <ip> <signon>
// <modes> [mode parameters] :<real name>" becomes the USER form of an
// introduction (the nick keeps its case), and an operator's "o" its MODE
// line.
void InspircdInbound::Introduce(const WireLine& wire, std::vector<std::string>& out) {
    // With at least 10 parameters, params[3] is the real host, params[5] the user name and
    // params[8] the mode letters. The shown host, IP and sign-on time are not used.
    if (wire.params.size() < 10) return;
    const std::string_view uid = wire.params[0];
    const std::string_view nick = wire.params[2];
    link_.Network().AddUser(uid, nick);
    const std::string server = link_.Network().ServerName(wire.source);
    out.push_back(Line({":" + std::string(nick), "USER", wire.params[5], wire.params[3], server, "0"},
                       wire.params.back()));
    const std::string_view modes = wire.params[8];
    // Any 'o' among the mode letters adds the operator's MODE line.
    if (modes.find('o') != std::string_view::npos)
        out.push_back(Line({":" + std::string(nick), "MODE", nick}, "+o"));
}

// "FJOIN <channel> <ts> <modes> [parameters] :[<prefixes>,<uid>[:<id>]] ..."
// and ":<uid> IJOIN <channel> <id> [<ts> <prefixes>]": a JOIN per user.
void InspircdInbound::ChannelJoin(const WireLine& wire, std::vector<std::string>& out) {
    InspircdNetwork& net = link_.Network();
    const std::string_view channel = wire.Param(0);
    if (channel.empty()) return;
    if (wire.command == "IJOIN") {
        const NetworkChannel* known = net.FindChannel(channel);
        // The channel time comes from the IJOIN itself when present, else from the known channel,
        // else 0. The link's ChannelTime treats 0 as unknown.
        const std::int64_t createdAt = wire.params.size() >= 3 ? Number(wire.params[2])
                                       : known != nullptr ? known->createdAt : 0;
        net.Join(channel, createdAt, wire.source);
        out.push_back(":" + net.NickOf(wire.source) + " JOIN " + std::string(channel));
        return;
    }
    const std::int64_t createdAt = Number(wire.Param(1));
    // The member list is the trailing text, and it is read only when channel, time, modes and list
    // are all present.
    std::string_view members = wire.params.size() >= 4 ? wire.params.back() : std::string_view{};
    while (!members.empty()) {
        const std::size_t blank = members.find(' ');
        std::string_view member = members.substr(0, blank);
        members = blank == std::string_view::npos ? std::string_view{} : members.substr(blank + 1);
        const std::size_t comma = member.find(',');
        if (comma == std::string_view::npos) continue;
        // "o,0ABAAAAAB:1" gives the prefixes "o", and then the UID "0ABAAAAAB" once the text after
        // ':' is cut off. An entry without a comma is skipped.
        member.remove_prefix(comma + 1);
        const std::string_view uid = member.substr(0, member.find(':'));
        if (!net.KnowsUser(uid)) continue;
        // Our own clients are recorded as members but not reported; the first three characters are
        // compared with our SID.
        const bool ours = uid.substr(0, 3) == link_.Sid();
        net.Join(channel, createdAt, uid);
        if (!ours) out.push_back(":" + net.NickOf(uid) + " JOIN " + std::string(channel));
    }
}

// "FMODE <channel> <ts> <modes> <parameters...>" or "MODE <channel> <modes>
// <parameters...>": the MODE line with users named by nick.
void InspircdInbound::ChannelMode(const WireLine& wire, std::size_t modesAt,
                                  std::vector<std::string>& out) {
    InspircdNetwork& net = link_.Network();
    const std::string_view channel = wire.Param(0);
    const std::string_view letters = wire.Param(modesAt);
    std::string line = ":" + SourceName(wire.source) + " MODE " + std::string(channel) + " " +
                       std::string(letters);
    bool adding = true;
    std::size_t next = modesAt + 1;
    for (const char letter : letters) {
        if (letter == '+' || letter == '-') {
            adding = letter == '+';
            continue;
        }
        // A letter with no parameter left stays in the letters but consumes nothing; the remaining
        // parameters keep their order.
        if (!ModeTakesParameter(letter, adding) || next >= wire.params.size()) continue;
        const std::string_view parameter = wire.params[next++];
        line += ' ';
        // For "+ob 0ABAAAAAB *!*@h", the line gets the op's nick and then the mask, and the ban is
        // recorded on the channel.
        if (letter == 'o' || letter == 'v') {
            line += net.NickOf(parameter);
            continue;
        }
        if (letter == 'b') {
            if (adding) net.AddBan(channel, parameter);
            else net.RemoveBan(channel, parameter);
        }
        line += parameter;
    }
    out.push_back(std::move(line));
}

// A user's topic: ":<uid> FTOPIC <channel> <ts> <topic ts> :<topic>"; a
// server's (burst): ":<sid> FTOPIC <channel> <ts> <topic ts> <setter> :<topic>".
void InspircdInbound::Topic(const WireLine& wire, std::vector<std::string>& out) {
    if (wire.params.size() < 4) return;
    const std::string_view channel = wire.params[0];
    const std::string_view topicSetAt = wire.params[2];
    const std::string source = SourceName(wire.source);
    // The server form has five parameters, with the setter at params[3]; the user form has four,
    // so the setter is the source. Either way, the setter is cut at '!' to a bare nick.
    std::string setter = wire.params.size() >= 5 ? std::string(wire.params[3]) : source;
    setter = setter.substr(0, setter.find('!'));
    if (NetworkChannel* known = link_.Network().FindChannel(channel))
        known->topicSetAt = std::max(known->topicSetAt, Number(topicSetAt));
    out.push_back(Line({":" + source, "TOPIC", channel, setter, topicSetAt}, wire.params.back()));
}

}  // namespace kestrune
