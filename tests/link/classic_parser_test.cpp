// The classic dialect's inbound side: each received line and the one event
// it makes, written out field by field.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/classic_parser.h"

namespace kestrune {
namespace {

// Writes every event as "<Kind> field|field|...".
class Recorder final : public LinkEvents {
public:
    // One entry per event received, in order; each row gets a fresh Recorder, so entries never
    // carry over between rows.
    std::vector<std::string> seen;

    void OnPing(std::string_view token) override { Add("Ping", {token}); }
    void OnUplinkAccepted(const UplinkAccepted& e) override { Add("UplinkAccepted", {e.name}); }
    void OnLinkError(const LinkError& e) override { Add("LinkError", {e.message, e.closer}); }
    void OnServerIntroduced(const ServerIntroduced& e) override { Add("ServerIntroduced", {e.name}); }
    void OnServerQuit(const ServerQuit& e) override { Add("ServerQuit", {e.source, e.name}); }
    void OnRehash() override { Add("Rehash", {}); }
    void OnUserIntroduced(const UserIntroduced& e) override {
        Add("UserIntroduced", {e.nick, e.userName, e.host, e.realName});
    }
    void OnNickChanged(const NickChanged& e) override { Add("NickChanged", {e.oldNick, e.newNick}); }
    void OnUserQuit(const UserQuit& e) override { Add("UserQuit", {e.nick}); }
    void OnUserKilled(const UserKilled& e) override {
        Add("UserKilled", {e.killer, e.victim, e.reason});
    }
    void OnUserModeChanged(const UserModeChanged& e) override {
        Add("UserModeChanged", {e.nick, e.modes});
    }
    void OnBackFromAway(const BackFromAway& e) override { Add("BackFromAway", {e.nick}); }
    void OnChannelsJoined(const ChannelsJoined& e) override {
        Add("ChannelsJoined", {e.nick, e.channels});
    }
    void OnChannelModeChanged(const ChannelModeChanged& e) override {
        Add("ChannelModeChanged", {e.source, e.channel, e.modes, e.parameters});
    }
    void OnTopicChanged(const TopicChanged& e) override {
        Add("TopicChanged", {e.source, e.channel, e.stamp, e.text});
    }
    void OnPrivateMessage(const PrivateMessage& e) override {
        Add("PrivateMessage", {e.sender, e.target, e.message});
    }
    void OnServerQuery(const ServerQuery& e) override {
        // Indexed by the enum's integer value, so the names must stay in the enum's order.
        static constexpr const char* kKinds[] = {"Motd", "Version", "Admin", "Stats", "Info"};
        Add("ServerQuery", {kKinds[static_cast<int>(e.kind)], e.nick, e.letter});
    }
    void OnBanListEntry(const BanListEntry& e) override { Add("BanListEntry", {e.channel, e.mask}); }
    void OnWhoReply(const WhoReply& e) override { Add("WhoReply", {e.askedBy, e.channel, e.nick}); }
    void OnOperatorBroadcast(const OperatorBroadcast& e) override {
        // The wallops flag picks the label; GNOTICE arrives with it false and shows as global.
        Add("OperatorBroadcast", {e.wallops ? "wallops" : "global", e.source, e.text});
    }

private:
    // Builds "Kind f1|f2": a space before the first field and a bar before each later one. An
    // event without fields is just its kind, and empty fields show as adjacent bars, as ": MOTD"
    // gives "ServerQuery Motd||".
    void Add(std::string kind, std::initializer_list<std::string_view> fields) {
        const char* separator = " ";
        for (const std::string_view field : fields) {
            kind += separator;
            kind += field;
            separator = "|";
        }
        seen.push_back(kind);
    }
};

struct InboundCase {
    const char* line;
    const char* event;  // nullptr: the line makes no event
};

// Some fields pass through raw: the SQUIT server name keeps its colon and the PRIVMSG text keeps
// its colon. A KILL reason keeps only what follows the server path, and an ERROR's closer is the
// word after the bracketed host. A lowercase mode whose target differs from the source only in
// case reads as a channel mode with empty parameters.
const InboundCase kInboundCases[] = {
    {"PING :irc.example.net", "Ping :irc.example.net"},
    {"SERVER irc.example.net 1 :Example server", "UplinkAccepted irc.example.net"},
    {"ERROR :Closing Link: joe[host.example.net] kestrel (Killed)",
     "LinkError Closing Link: joe[host.example.net] kestrel (Killed)|kestrel"},
    {":irc.example.net SERVER leaf.example.net 2 :Leaf", "ServerIntroduced leaf.example.net"},
    {":oper SQUIT :leaf.example.net :bye", "ServerQuit oper|:leaf.example.net"},
    {":oper REHASH", "Rehash"},
    // The one-line NICK form reads as the USER form, its nick upper-cased
    // with the command word, a services stamp "0" left out of the real name.
    {"NICK joe 1 1700000000 ~joe ppp1.example.org irc.example.net 0 :Joe Bloggs",
     "UserIntroduced JOE|~joe|ppp1.example.org|Joe Bloggs"},
    {":joe USER joe host.example.net irc.example.net :Joe B", "UserIntroduced joe|joe|host.example.net|Joe B"},
    {":joe NICK :bob", "NickChanged joe|bob"},
    {":joe NICK", "NickChanged joe|"},
    {":joe QUIT :bye", "UserQuit joe"},
    {":oper KILL joe :irc.example.net!oper (flood)", "UserKilled oper|joe|(flood)"},
    // MODE with the source as its target is a user mode, whatever the case.
    {":joe MODE joe :+iw", "UserModeChanged joe|+iw"},
    {":joe mode JOE +o", "ChannelModeChanged joe|JOE|+o|"},
    {":irc.example.net MODE #chat +ov joe bob 1700000000",
     "ChannelModeChanged irc.example.net|#chat|+ov|joe bob 1700000000"},
    {":joe AWAY :", "BackFromAway joe"},
    {":joe AWAY :lunch", nullptr},
    {":joe JOIN :#a,#b", "ChannelsJoined joe|#a,#b"},
    {":joe topic #chat joe 1700000000 :a new topic", "TopicChanged joe|#chat|1700000000|a new topic"},
    {":irc.example.net TOPIC #chat joe 1700000000 word", "TopicChanged irc.example.net|#chat|1700000000|word"},
    {":joe PRIVMSG NickServ :help register", "PrivateMessage joe|NickServ|:help register"},
    {":joe MOTD services.kestrune.net", "ServerQuery Motd|joe|"},
    {":joe VERSION :services.kestrune.net", "ServerQuery Version|joe|"},
    {":joe ADMIN", "ServerQuery Admin|joe|"},
    {":joe STATS k services.kestrune.net", "ServerQuery Stats|joe|k"},
    {":joe INFO", "ServerQuery Info|joe|"},
    {": MOTD", "ServerQuery Motd||"},
    {":irc.example.net 367 NickServ #chat *!*@bad.example.net op 1700000000",
     "BanListEntry #chat|*!*@bad.example.net"},
    {":irc.example.net 368 NickServ #chat :End of Channel Ban List", nullptr},
    {":irc.example.net 352 ChanServ #chat joe host.example.net irc.example.net joe H :0 Joe",
     "WhoReply ChanServ|#chat|joe"},
    {":oper WALLOPS :hello all", "OperatorBroadcast wallops|oper|hello all"},
    {":irc.example.net GNOTICE :link up", "OperatorBroadcast global|irc.example.net|link up"},
    {":joe PART #chat", nullptr},
    {"", nullptr},
};

// One ClassicParser serves every row while each gets a fresh Recorder, so a row's result must not
// depend on lines parsed before it. Each row expects exactly one event or none.
TEST(ClassicParser, EachLineMakesItsEvent) {
    ClassicParser parser;
    for (const InboundCase& c : kInboundCases) {
        Recorder recorder;
        parser.Parse(c.line, recorder);
        const std::vector<std::string> expected =
            c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(recorder.seen, expected) << c.line;
    }
}

}  // namespace
}  // namespace kestrune
