// The InspIRCd 3 dialect both ways: one row per intent with the exact lines
// it puts on the wire, and one row per received line with the lines the
// dispatcher is handed. Every wire line here is one a real InspIRCd 3.15
// sent or accepted in this form.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/inspircd_inbound.h"
#include "link/inspircd_link.h"
#include "support/harness.h"

namespace kestrune::testing {
namespace {

using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// A link that has seen the uplink irc.test.net (01A), its users joe
// (01AAAAAAA) and ann (01AAAAAAB) on #room (created at 1000, topic set at
// 1500) and introduced NickServ (42SAAAAAA) and ChanServ (42SAAAAAB).
// The clock reads 2023-11-14 00:00 UTC, 1699920000 on the wire.
constexpr DateTime kNow = 25569.0 + 1699920000 / 86400;

// One linked session: the harness, an InspircdLink that speaks as SID 42S, and an InspircdInbound
// that reads into that link. The session is already past the uplink's burst and two introductions.
struct Linked {
    // Members are built in declaration order: h, then link, then inbound. That order matters,
    // since link needs h.engine and inbound needs link.
    Linked() : link(*h.engine, "42S"), inbound(link) {
        // TZ is set to UTC and tzset() is called, so any local-time conversion of the clock gives
        // the same wire time as kNow.
        setenv("TZ", "UTC", 1);
        tzset();
        // kNow adds 25569 days, the offset to the Unix epoch in the DateTime day count, to
        // 1699920000 / 86400. That quotient is exactly 19675, so the integer division loses
        // nothing and the link writes 1699920000.
        h.clock.now = kNow;
        // This burst introduces the uplink 01A and the users joe and ann. It puts both users on
        // #room, created at 1000, with joe opped and ann holding no prefix. It then sets the topic
        // at 1500.
        for (const char* line :
             {"SERVER irc.test.net linkpass 0 01A :Test hub",
              ":01A UID 01AAAAAAA 900 joe 127.0.0.1 127.0.0.1 joe 127.0.0.1 900 + :A user",
              ":01A UID 01AAAAAAB 900 ann 10.0.0.2 cloak.example joe 10.0.0.2 900 +i :Ann",
              ":01A FJOIN #room 1000 +nt :o,01AAAAAAA:0 ,01AAAAAAB:1",
              ":01A FTOPIC #room 1000 1500 joe!joe@127.0.0.1 :room topic"}) {
            // Their classic translations are thrown away; only the state they leave in the link
            // matters here.
            receive(line);
        }
        // NickServ and ChanServ are given UIDs 42SAAAAAA and 42SAAAAAB in this order, and the
        // expected lines rely on that.
        link.IntroduceClient("NickServ", "NickServ", "Nickname Service");
        link.IntroduceClient("ChanServ", "ChanServ", "Channel Service");
        // Drops the two UID lines, so each test starts with nothing written.
        h.take();
    }
    // Translates one received line and returns the classic lines handed to the dispatcher.
    Lines receive(std::string_view line) {
        Lines out;
        inbound.Translate(line, out);
        return out;
    }

    Harness h;
    InspircdLink link;
    InspircdInbound inbound;
};

// One outbound row: a label for failures, the call made on the link through the ServerLink
// interface, and the exact lines that call must write.
struct OutboundCase {
    const char* name;
    std::function<void(ServerLink&)> send;
    Lines lines;
};

TEST(InspircdLinkOut, EachIntentWritesItsLines) {
    // Target nicks become UIDs case-insensitively, while a nick nobody holds goes out as given.
    // The server's name becomes SID 42S, and mode parameters that name users become UIDs while
    // masks stay as they are. A channel the link never saw is moded by the source name rather than
    // a UID. MemoServ gets 42SAAAAAC because A and B are taken. The topic row asks for 1499 yet
    // goes out at kNow. Killing one of our own clients becomes its QUIT.
    const OutboundCase cases[] = {
        {"client", [](ServerLink& l) { l.IntroduceClient("MemoServ", "MemoServ", "Memo Service"); },
         {":42S UID 42SAAAAAC 1699920000 MemoServ services.kestrune.net services.kestrune.net "
          "MemoServ 0.0.0.0 1699920000 + :Memo Service"}},
        {"client modes", [](ServerLink& l) { l.SetClientModes("NickServ", "+iow"); },
         {":42SAAAAAA MODE 42SAAAAAA +iow"}},
        {"notice to a user", [](ServerLink& l) { l.Notice("NickServ", "JOE", "hi"); },
         {":42SAAAAAA NOTICE 01AAAAAAA :hi"}},
        {"notice to a nick nobody holds", [](ServerLink& l) { l.Notice("NickServ", "bob", "hi"); },
         {":42SAAAAAA NOTICE bob :hi"}},
        {"notice from the server", [](ServerLink& l) { l.Notice("services.kestrune.net", "ann", "x"); },
         {":42S NOTICE 01AAAAAAB :x"}},
        {"numeric", [](ServerLink& l) { l.Numeric("433", "joe", ":taken"); },
         {":42S NUM 42S 01AAAAAAA 433 :taken"}},
        {"wallops", [](ServerLink& l) { l.Wallops("Database saved."); }, {":42S WALLOPS :Database saved."}},
        {"operator message", [](ServerLink& l) { l.OperatorMessage("OperServ", "x did y"); },
         {":42S SNONOTICE A :x did y"}},
        {"operator notice", [](ServerLink& l) { l.OperatorNotice("OperServ", "alert"); },
         {":42S SNONOTICE A :alert"}},
        {"network notice", [](ServerLink& l) { l.NetworkNotice("NickServ", "[Global Notice] hi"); },
         {":42SAAAAAA NOTICE $* :[Global Notice] hi"}},
        {"registered", [](ServerLink& l) { l.MarkNickRegistered("NickServ", "joe", true); },
         {":42S MODE 01AAAAAAA +r", ":42S METADATA 01AAAAAAA accountname :joe"}},
        {"not registered, never marked", [](ServerLink& l) { l.MarkNickRegistered("NickServ", "ann", false); },
         {":42S MODE 01AAAAAAB -r"}},
        {"staff modes have no equivalent", [](ServerLink& l) { l.ForceUserModes("OperServ", "joe", "+a"); },
         {}},
        {"join an existing channel", [](ServerLink& l) { l.JoinChannel("ChanServ", "#ROOM"); },
         {":42S FJOIN #ROOM 1000 + :,42SAAAAAB"}},
        {"join a new channel", [](ServerLink& l) { l.JoinChannelToEnforce("ChanServ", "#new"); },
         {":42S FJOIN #new 1699920000 + :,42SAAAAAB"}},
        {"channel modes, users by UID", [](ServerLink& l) { l.ChannelMode("ChanServ", "#room", "+ov-b joe ann *!*@x"); },
         {":42SAAAAAB FMODE #room 1000 +ov-b 01AAAAAAA 01AAAAAAB *!*@x"}},
        {"limit and key", [](ServerLink& l) { l.ChannelMode("ChanServ", "#room", "-ispklmnt *"); },
         {":42SAAAAAB FMODE #room 1000 -ispklmnt *"}},
        {"modes of a channel nobody is on", [](ServerLink& l) { l.ChannelMode("OperServ", "#x", "+o joe"); },
         {":OperServ MODE #x +o 01AAAAAAA"}},
        {"modes asked: no answer between servers", [](ServerLink& l) { l.ChannelMode("ChanServ", "#room", ""); },
         {}},
        {"kick", [](ServerLink& l) { l.Kick("ChanServ", "#room", "ann", "User banned from channel"); },
         {":42SAAAAAB KICK #room 01AAAAAAB :User banned from channel"}},
        {"invite", [](ServerLink& l) { l.Invite("ChanServ", "ann", "#room"); },
         {":42SAAAAAB INVITE 01AAAAAAB #room 1000"}},
        {"topic newer than any seen", [](ServerLink& l) { l.SetTopic("ChanServ", "#room", "joe", 1499, "kept"); },
         {":42SAAAAAB FTOPIC #room 1000 1699920000 joe :kept"}},
        {"members: answered here, nothing sent", [](ServerLink& l) { l.ListChannelMembers("ChanServ", "#room"); }, {}},
        {"bans: answered here, nothing sent", [](ServerLink& l) { l.ListChannelBans("ChanServ", "#room"); }, {}},
        {"autokill", [](ServerLink& l) { l.AddAutoKill("*.example.net", "bad"); },
         {":42S ADDLINE G bad@*.example.net services.kestrune.net 1699920000 0 :User banned from network"}},
        {"autokill lifted", [](ServerLink& l) { l.RemoveAutoKill("*.example.net", "bad"); },
         {":42S DELLINE G bad@*.example.net"}},
        {"kill", [](ServerLink& l) { l.KillUser("services.kestrune.net", "ann", "bye"); },
         {":42S KILL 01AAAAAAB :bye"}},
        {"a client of ours leaves by QUIT", [](ServerLink& l) { l.KillUser("NickServ", "ChanServ", "bye"); },
         {":42SAAAAAB QUIT :bye"}},
        {"jupe", [](ServerLink& l) { l.IntroduceServer("evil.hub.net", "Juped: bad links"); }, {}},
        {"raw", [](ServerLink& l) { l.Raw(":42S ANYTHING"); }, {":42S ANYTHING"}},
    };
    // Each row gets a fresh Linked, so no row's output or channel state reaches the next.
    for (const OutboundCase& c : cases) {
        Linked linked;
        c.send(linked.link);
        // take() returns only the lines written since the setup's own take().
        EXPECT_THAT(linked.h.take(), ElementsAreArray(c.lines)) << c.name;
    }
}

// The jupes wait until the uplink has named its servers: one of the same
// name would make it drop the link. A name a real server holds waits for
// that server to leave.
TEST(InspircdLinkOut, JupesWaitForTheUplinksServers) {
    Linked linked;
    linked.link.IntroduceServer("evil.hub.net", "Juped: bad links");
    linked.link.IntroduceServer("leaf.test.net", "Juped: leaf");
    // Both jupes are held, because the uplink has not yet ended its burst.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{}));
    linked.receive(":01A SERVER leaf.test.net 02B :A leaf");
    linked.receive(":01A ENDBURST");
    // ENDBURST releases evil.hub.net with the first free SID, 4AA. leaf.test.net still waits,
    // because server 02B holds that name.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{":42S SERVER evil.hub.net 4AA :Juped: bad links"}));
    linked.link.RemoveServer("leaf.test.net", "Juped server.");
    linked.link.IntroduceServer("leaf.test.net", "Juped: leaf");
    // Removing a real server asks the uplink for it with RSQUIT. The second jupe of leaf.test.net
    // stays held meanwhile.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{":42S RSQUIT leaf.test.net :Juped server."}));
    linked.receive(":01A SQUIT 02B :Juped server.");
    // Once the uplink's SQUIT of 02B arrives the name is free, and the jupe goes out with the next
    // SID, 4AB.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{":42S SERVER leaf.test.net 4AB :Juped: leaf"}));
    linked.receive(":01A PING 4AB");
    // A PING to a juped SID gives the dispatcher nothing and writes nothing by itself.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{}));
    linked.link.Pong("4AB");
    linked.link.RemoveServer("Evil.Hub.Net", "No longer juped.");
    // The reply comes only from link.Pong, sourced from the juped SID and aimed at the uplink.
    // Removing a jupe sends SQUIT at once, with the name spelt as it was given.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{":4AB PONG 01A",
                                                        ":42S SQUIT Evil.Hub.Net :No longer juped."}));
}

// One inbound row: a received line and the classic lines it must become, left empty when the
// services are to hear nothing.
struct InboundCase {
    const char* line;
    Lines classic;
};

TEST(InspircdLinkIn, EachLineBecomesTheClassicLinesItMeans) {
    // UID becomes USER with the real host rather than the cloak and with the server's name. A MODE
    // +o follows only when the modes hold o. OPERTYPE becomes +o. A user MODE keeps the modes and
    // drops the snomask parameter. A channel PRIVMSG and an AWAY with a message are dropped, while
    // a bare AWAY becomes an empty one. A new SERVER gets hop count 2.
    const InboundCase cases[] = {
        {":01A UID 01AAAAAAC 950 Bob 10.1.1.1 cloak.example bob 10.1.1.1 950 +iow :Bob B",
         {":Bob USER bob 10.1.1.1 irc.test.net 0 :Bob B", ":Bob MODE Bob :+o"}},
        {":01AAAAAAA PRIVMSG 42SAAAAAA :register secret", {":joe PRIVMSG NickServ :register secret"}},
        {":01AAAAAAA PRIVMSG #room :hello all", {}},
        {":01AAAAAAA NICK joe2 1600", {":joe NICK :joe2"}},
        {":01AAAAAAA QUIT :Quit: bye", {":joe QUIT :Quit: bye"}},
        {":01AAAAAAB OPERTYPE :NetAdmin", {":ann MODE ann :+o"}},
        {":01AAAAAAB MODE 01AAAAAAB +ws +AGgkx", {":ann MODE ann :+ws"}},
        {":01AAAAAAA KILL 01AAAAAAB :Killed (joe (bye))", {":joe KILL ann :Killed (joe (bye))"}},
        {":01AAAAAAA KILL 42SAAAAAB :Killed (joe (die))", {":joe KILL ChanServ :Killed (joe (die))"}},
        {":01A FJOIN #new 2000 +nt :o,01AAAAAAA:0", {":joe JOIN #new"}},
        {":01AAAAAAB IJOIN #other 3", {":ann JOIN #other"}},
        {":01AAAAAAA FMODE #room 1000 +ob-v 01AAAAAAB bad!*@* 01AAAAAAA",
         {":joe MODE #room +ob-v ann bad!*@* joe"}},
        {":01A FMODE #room 1000 +o 01AAAAAAB", {":irc.test.net MODE #room +o ann"}},
        {":01AAAAAAA FTOPIC #room 1000 1600 :new topic", {":joe TOPIC #room joe 1600 :new topic"}},
        {":01A FTOPIC #room 1000 1600 ann!ann@10.0.0.2 :burst topic",
         {":irc.test.net TOPIC #room ann 1600 :burst topic"}},
        {":01AAAAAAA MOTD :services.kestrune.net", {":joe MOTD :services.kestrune.net"}},
        {":01AAAAAAA STATS k :services.kestrune.net", {":joe STATS k :services.kestrune.net"}},
        {":01AAAAAAA AWAY 1600 :gone", {}},
        {":01AAAAAAA AWAY", {":joe AWAY :"}},
        {":01A PING 42S", {"PING 42S"}},
        {":01A SERVER leaf.test.net 02B :A leaf", {":irc.test.net SERVER leaf.test.net 2 :A leaf"}},
        {":01A SQUIT leaf.test.net :gone", {":irc.test.net SQUIT leaf.test.net :gone"}},
        {"ERROR :Mismatched server name or password", {"ERROR :Mismatched server name or password"}},
        // What the services have no use for, or name nobody they know.
        {"CAPAB START 1205", {}},
        {":01A SINFO version :InspIRCd-3. irc.test.net :", {}},
        {":01A METADATA #room 1000 maxlist :b 100", {}},
        {":01AAAAAAZ QUIT :a user we never saw", {}},
        {":01AAAAAAA PART #room :bye", {}},
        {":01A ENCAP * FOO bar", {}},
        {"", {}},
    };
    // Each row again gets a fresh Linked, so the UID table and channels start from the same burst.
    for (const InboundCase& c : cases) {
        Linked linked;
        EXPECT_THAT(linked.receive(c.line), ElementsAreArray(c.classic)) << c.line;
    }
}

// The member and ban lists a mass kick and an unban ask for are answered by
// the dialect in the classic replies, from the members and bans it kept.
TEST(InspircdLinkOut, MemberAndBanListsAreAnsweredFromWhatTheDialectKept) {
    Linked linked;
    // ChanServ joins #room, and the FMODE that follows adds two bans, which the link keeps.
    linked.link.JoinChannel("ChanServ", "#room");
    linked.receive(":01AAAAAAA FMODE #room 1000 +bb bad!*@* worse!*@*");
    linked.link.ListChannelMembers("ChanServ", "#room");
    linked.link.ListChannelBans("NickServ", "#room");
    // The answers are held until TakeAnswers instead of being written to the wire. They come as
    // one 352 per member, then 315, then one 367 per ban and 368. Each is addressed to the client
    // that asked.
    EXPECT_THAT(linked.link.TakeAnswers(),
                ElementsAreArray(Lines{
                    ":irc.test.net 352 ChanServ #room * * irc.test.net joe H :0 *",
                    ":irc.test.net 352 ChanServ #room * * irc.test.net ann H :0 *",
                    ":irc.test.net 315 ChanServ #room :End of /WHO list.",
                    ":irc.test.net 367 NickServ #room bad!*@*",
                    ":irc.test.net 367 NickServ #room worse!*@*",
                    ":irc.test.net 368 NickServ #room :End of channel ban list"}));
    // TakeAnswers empties what it returns, so a second call gets nothing.
    EXPECT_THAT(linked.link.TakeAnswers(), ElementsAreArray(Lines{}));
    linked.link.ListChannelBans("NickServ", "#nowhere");
    // A channel the link never saw gets no answer at all, not even an end line.
    EXPECT_THAT(linked.link.TakeAnswers(), ElementsAreArray(Lines{}));
}

// After our own KILL the server sends the victim's QUIT; the services heard
// of the kill already.
TEST(InspircdLinkIn, TheQuitThatFollowsOurKillIsNotReportedAgain) {
    Linked linked;
    linked.link.KillUser("services.kestrune.net", "ann", "bye");
    // ann's QUIT after our KILL of her yields no classic line.
    EXPECT_THAT(linked.receive(":01AAAAAAB QUIT :bye"), ElementsAreArray(Lines{}));
}

// The channel's members and bans are kept from what the server says and
// what the services do: a later mode names users by UID, the topic goes
// out newer than the newest seen.
TEST(InspircdLinkIn, ChannelStateFollowsJoinsPartsKicksModesAndTopics) {
    Linked linked;
    // A topic stamped after kNow, at 1699920100, is seen first.
    linked.receive(":01AAAAAAA FTOPIC #room 1000 1699920100 :newer");
    linked.link.SetTopic("ChanServ", "#room", "joe", 0, "kept");
    // The topic goes out at 1699920101, one past the newest stamp seen, even though the call
    // passed 0.
    EXPECT_THAT(linked.h.take(),
                ElementsAreArray(Lines{":42SAAAAAB FTOPIC #room 1000 1699920101 joe :kept"}));
    linked.receive(":01AAAAAAA KICK #room 01AAAAAAB :out");
    // After ann's KICK and joe's PART the channel has no members left.
    linked.receive(":01AAAAAAA PART #room");
    // The channel is gone with its last member; created again, it is new.
    linked.link.JoinChannel("ChanServ", "#room");
    // The new FJOIN carries kNow as its time, not the old 1000.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{":42S FJOIN #room 1699920000 + :,42SAAAAAB"}));
    linked.link.PartAllChannels("ChanServ");
    // PartAllChannels sends one PART per channel ChanServ is on, which here is only #room.
    EXPECT_THAT(linked.h.take(), ElementsAreArray(Lines{":42SAAAAAB PART #room"}));
}

}  // namespace
}  // namespace kestrune::testing
