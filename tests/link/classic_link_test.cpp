// The classic dialect's outbound lines: one row per intent, the exact lines
// it puts on the wire.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

namespace kestrune::testing {
namespace {

using ::testing::ElementsAreArray;

// One row of the outbound table: a label printed on failure, a call made on the engine's
// ServerLink, and the exact lines that call must write, in order.
struct OutboundCase {
    const char* name;
    std::function<void(ServerLink&)> send;
    std::vector<std::string> lines;
};

// Built once on first use as a function-local static. IntroduceClient without its own host uses
// the services server name for both host fields. Notice sends its text as given, while Reply turns
// empty text into one blank. JoinChannel puts a colon before the channel but JoinChannelToEnforce
// does not. PartAllChannels becomes JOIN 0, and ChannelMode with empty modes drops the trailing
// space. NetworkNotice wraps its notice in +o and -o on the sender.
const std::vector<OutboundCase>& OutboundCases() {
    static const std::vector<OutboundCase> cases = {
        {"pong", [](ServerLink& l) { l.Pong(":irc.example.net"); }, {"PONG :irc.example.net"}},
        {"raw", [](ServerLink& l) { l.Raw("anything at all :x"); }, {"anything at all :x"}},
        {"client on the server's host",
         [](ServerLink& l) { l.IntroduceClient("NickServ", "NickServ", "Nickname Service"); },
         {"NICK NickServ 1 1 NickServ services.kestrune.net services.kestrune.net :Nickname Service"}},
        {"client with a host of its own",
         [](ServerLink& l) { l.IntroduceClient("_1", "_1", "joe.clone.kestrune.net", "Aclone"); },
         {"NICK _1 1 1 _1 joe.clone.kestrune.net services.kestrune.net :Aclone"}},
        {"client modes", [](ServerLink& l) { l.SetClientModes("OperServ", "+iow"); },
         {":OperServ MODE OperServ +iow"}},
        {"client quit", [](ServerLink& l) { l.QuitClient("joe", "gone now"); }, {":joe QUIT :gone now"}},
        {"server", [](ServerLink& l) { l.IntroduceServer("bad.example.net", "Juped: no"); },
         {":services.kestrune.net SERVER bad.example.net 1 :Juped: no"}},
        {"server removed", [](ServerLink& l) { l.RemoveServer("bad.example.net", "Juped Server"); },
         {":services.kestrune.net SQUIT bad.example.net :Juped Server"}},
        {"notice as given", [](ServerLink& l) { l.Notice("NickServ", "joe", ""); },
         {":NickServ NOTICE joe :"}},
        {"reply, blank as one blank", [](ServerLink& l) { l.Reply("NickServ", "joe", ""); },
         {":NickServ NOTICE joe : "}},
        {"reply", [](ServerLink& l) { l.Reply("MemoServ", "joe", "hi there"); },
         {":MemoServ NOTICE joe :hi there"}},
        {"numeric", [](ServerLink& l) { l.Numeric("433", "joe", ":taken"); },
         {":services.kestrune.net 433 joe :taken"}},
        {"wallops", [](ServerLink& l) { l.Wallops("Database saved."); },
         {":services.kestrune.net WALLOPS :Database saved."}},
        {"operator message", [](ServerLink& l) { l.OperatorMessage("OperServ", "x did y"); },
         {":OperServ GLOBOPS :x did y"}},
        {"operator notice", [](ServerLink& l) { l.OperatorNotice("services.kestrune.net", "alert"); },
         {":services.kestrune.net GNOTICE :alert"}},
        {"network notice", [](ServerLink& l) { l.NetworkNotice("MemoServ", "[Global Notice] hi"); },
         {":MemoServ MODE MemoServ +o", ":MemoServ NOTICE $*.net,$*.com,$*.org :[Global Notice] hi",
          ":MemoServ MODE MemoServ -o"}},
        {"registered", [](ServerLink& l) { l.MarkNickRegistered("NickServ", "joe", true); },
         {":NickServ SVSMODE joe +r"}},
        {"not registered", [](ServerLink& l) { l.MarkNickRegistered("NickServ", "joe", false); },
         {":NickServ SVSMODE joe -r"}},
        {"user modes", [](ServerLink& l) { l.ForceUserModes("services.kestrune.net", "joe", "-a"); },
         {":services.kestrune.net SVSMODE joe -a"}},
        {"join", [](ServerLink& l) { l.JoinChannel("ChanServ", "#Chat"); }, {":ChanServ JOIN :#Chat"}},
        {"join to enforce", [](ServerLink& l) { l.JoinChannelToEnforce("ChanServ", "#chat"); },
         {":ChanServ JOIN #chat"}},
        {"part", [](ServerLink& l) { l.PartChannel("ChanServ", "#chat"); }, {":ChanServ PART #chat"}},
        {"part all", [](ServerLink& l) { l.PartAllChannels("ChanServ"); }, {":ChanServ JOIN 0"}},
        {"channel modes", [](ServerLink& l) { l.ChannelMode("ChanServ", "#chat", "-k "); },
         {":ChanServ MODE #chat -k "}},
        {"channel modes asked", [](ServerLink& l) { l.ChannelMode("ChanServ", "#chat", ""); },
         {":ChanServ MODE #chat"}},
        {"kick", [](ServerLink& l) { l.Kick("OperServ", "#chat", "joe", "MassKick"); },
         {":OperServ KICK #chat joe :MassKick"}},
        {"invite", [](ServerLink& l) { l.Invite("ChanServ", "joe", "#chat"); },
         {":ChanServ INVITE joe #chat"}},
        {"topic", [](ServerLink& l) { l.SetTopic("ChanServ", "#chat", "joe", -1, "our topic"); },
         {":ChanServ TOPIC #chat joe -1 :our topic"}},
        {"members", [](ServerLink& l) { l.ListChannelMembers("ChanServ", "#chat"); },
         {":ChanServ WHO #chat"}},
        {"bans", [](ServerLink& l) { l.ListChannelBans("NickServ", "#chat"); },
         {":NickServ MODE #chat +b"}},
        {"autokill", [](ServerLink& l) { l.AddAutoKill("*.example.net", "*"); },
         {":services.kestrune.net AKILL *.example.net *"}},
        {"autokill lifted", [](ServerLink& l) { l.RemoveAutoKill("*.example.net", "bad"); },
         {":services.kestrune.net RAKILL *.example.net bad"}},
        {"kill", [](ServerLink& l) { l.KillUser("NickServ", "nobody", "(gone)"); },
         {":NickServ KILL nobody :(gone)"}},
    };
    return cases;
}

// One harness serves every row, and take() before each call drains earlier output, so each row is
// compared only with the lines its own call wrote.
TEST(ClassicLinkOut, EachIntentWritesItsLines) {
    Harness h;
    for (const OutboundCase& c : OutboundCases()) {
        h.take();
        c.send(h.engine->link);
        EXPECT_THAT(h.take(), ElementsAreArray(c.lines)) << c.name;
    }
}

// The handshake goes out before the link counts as connected; every other
// line waits for it.
TEST(ClassicLinkOut, HandshakeIsWrittenWhileOtherLinesAreNot) {
    Harness h;
    h.take();
    // With the socket marked not connected, the Wallops written first does not appear in the
    // output; only the handshake's PASS and SERVER lines do.
    h.socket.SetConnected(false);
    h.engine->link.Wallops("lost");
    h.engine->link.Handshake("secret", "services.example.net", "Kestrune services");
    EXPECT_THAT(h.take(), ElementsAreArray(std::vector<std::string>{
                              "PASS :secret", "SERVER services.example.net 1 :Kestrune services"}));
}

// A kill takes the user out of the table and ends its nick's countdown: the
// server does not tell us of our own kills.
TEST(ClassicLinkOut, KillDoesItsBookkeeping) {
    Harness h;
    h.introduce("joe", "joe", "host.example.net");
    // joe registers the nick, changes to bob, and a different user then takes the nick joe, so the
    // online joe is not the one who registered.
    h.say("joe", "NickServ", "register secret1");
    h.feed(":joe NICK bob");
    h.introduce("joe", "other", "elsewhere.example.org");
    const std::uint16_t r = FindNick(*h.engine->nicks, "joe");
    // A record index of 0 would mean no record was found for joe, and the counter write below
    // needs a real record.
    ASSERT_NE(r, 0);
    h.engine->nicks->NickTable[r].EnforceCounter = 7;
    h.take();
    // KillUser writes only the KILL line, yet also removes joe from the user table and sets the
    // nick's EnforceCounter from 7 to 0. bob, the original client, stays online.
    h.engine->link.KillUser("OperServ", "joe", "bye");
    EXPECT_THAT(h.take(), ElementsAreArray(std::vector<std::string>{":OperServ KILL joe :bye"}));
    EXPECT_EQ(h.engine->users.FindOnline("joe"), 0u);
    EXPECT_NE(h.engine->users.FindOnline("bob"), 0u);
    EXPECT_EQ(h.engine->nicks->NickTable[r].EnforceCounter, 0);
}

}  // namespace
}  // namespace kestrune::testing
