/*
 * Drives the engine with server-link lines through a test harness and checks the lines it writes
 * back, its log entries and the console state. The uplink's SERVER line triggers the services
 * burst: a wallops, the four service clients, OperServ's modes, a closing wallops, then the
 * autokills and jupes held in the lists. The jupe tests check that a SQUIT or SERVER naming a
 * juped server, matched without regard to case, puts the jupe back. The kill tests check that
 * killing a service reintroduces it and kills the killer. The ERROR test checks the configuration
 * hint shown for a missing N line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/connection.h"
#include "engine/handlers.h"
#include "net/line_words.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// The configured names flow into the burst: serverName fills both host fields of each NICK line,
// and names.operServ ("OS") replaces the OperServ nick in its NICK and MODE lines.
TEST(Uplink, TheUplinksServerLineEstablishesTheServices) {
    Harness h;
    h.engine->names.serverName = "svc.example.net";
    h.engine->names.operServ = "OS";
    h.engine->linkHost = "irc.example.net";
    h.socket.SetAddress("irc.example.net", "6667");
    // Set to a nonzero value so the check below shows that establishing the services resets the
    // uptime counter to 0.
    h.engine->uptimeMinutes = 77;
    h.feed("SERVER hub.example.net 1 :Example hub");

    // With empty lists the burst is exactly these seven lines, and NickServ, MemoServ and ChanServ
    // keep their fixed nicks.
    EXPECT_THAT(h.sent(),
                ElementsAreArray<std::string>({
                    ":svc.example.net WALLOPS :Establishing Services...",
                    "NICK OS 1 1 OperServ svc.example.net svc.example.net :Operator Service",
                    "NICK NickServ 1 1 NickServ svc.example.net svc.example.net :Nickname Service",
                    "NICK MemoServ 1 1 MemoServ svc.example.net svc.example.net :Memo Service",
                    "NICK ChanServ 1 1 ChanServ svc.example.net svc.example.net :Channel Service",
                    ":OS MODE OS +iow",
                    ":svc.example.net WALLOPS :Services have been Established.",
                }));
    EXPECT_THAT(h.logged(), ElementsAre("Establishing services...", "Services have been established."));
    EXPECT_EQ(h.engine->uptimeMinutes, 0u);
    EXPECT_EQ(h.console.Mode(), ConfigMode::Running);
    EXPECT_EQ(h.console.Status(), "Connected to irc.example.net on port 6667.");
    EXPECT_EQ(h.console.Caption(), "Kestrune3.1.1 - Running Mode");
}

// A harness whose lists hold two autokills and jupes of hub.evil.net (twice,
// in different case) and of leaf.evil.net.
struct WithLists : Harness {
    // Entries are filled from index 1 up to the count set after them. The third jupe differs from
    // the first only in case, which exercises the case-insensitive matching below.
    WithLists() {
        ServiceLists& lists = engine->lists;
        lists.AutoKillList[1].UserMask = "guest";
        lists.AutoKillList[1].HostMask = "*dialup*";
        lists.AutoKillList[2].UserMask = "*";
        lists.AutoKillList[2].HostMask = "spam.example.com";
        lists.AutoKillCount = 2;
        lists.JupeList[1].ServerName = "hub.evil.net";
        lists.JupeList[1].Reason = "abuse: spam";
        lists.JupeList[2].ServerName = "leaf.evil.net";
        lists.JupeList[2].Reason = "clones";
        lists.JupeList[3].ServerName = "HUB.Evil.net";
        lists.JupeList[3].Reason = "again";
        lists.JupeCount = 3;
    }
};

// Without names set, the harness default services.kestrune.net is the source of every line. Each
// autokill is sent as AKILL with the host mask before the user mask. Each jupe becomes a SQUIT
// then SERVER pair, in list order, including the duplicate name in other case.
TEST(Uplink, EstablishingAnnouncesAutokillsAndJupesInListOrder) {
    WithLists h;
    h.feed("SERVER hub.example.net 1 :Example hub");
    const std::vector<std::string> sent = h.take();
    // The list lines follow the closing wallops, so the first seven lines match the empty-list
    // burst: 7 + 2 autokills + 3 jupes × 2 lines = 15.
    ASSERT_EQ(sent.size(), 7u + 2u + 6u);
    EXPECT_THAT(std::vector<std::string>(sent.begin() + 7, sent.end()),
                ElementsAreArray<std::string>({
                    ":services.kestrune.net AKILL *dialup* guest",
                    ":services.kestrune.net AKILL spam.example.com *",
                    ":services.kestrune.net SQUIT hub.evil.net :Juped Server",
                    ":services.kestrune.net SERVER hub.evil.net 1 :Juped: abuse: spam",
                    ":services.kestrune.net SQUIT leaf.evil.net :Juped Server",
                    ":services.kestrune.net SERVER leaf.evil.net 1 :Juped: clones",
                    ":services.kestrune.net SQUIT HUB.Evil.net :Juped Server",
                    ":services.kestrune.net SERVER HUB.Evil.net 1 :Juped: again",
                }));
    // The log still ends with the completion entry, so nothing is logged for the autokills or
    // jupes.
    EXPECT_EQ(h.logged().back(), "Services have been established.");
}

// A SQUIT of a juped name, with or without a colon before it, re-jupes every list entry matching
// it ignoring case. It then sends one notice to the source naming the first match. A SERVER
// introducing a juped name re-jupes only the first match and sends no notice. Names not on the
// list produce nothing.
TEST(Uplink, JupedServersStayInPlace) {
    struct Case { const char* line; std::vector<std::string> sent; };
    const Case cases[] = {
        {":Oper SQUIT Hub.Evil.Net :bye",
         {":services.kestrune.net SQUIT hub.evil.net :Juped Server",
          ":services.kestrune.net SERVER hub.evil.net 1 :Juped: abuse: spam",
          ":services.kestrune.net SQUIT HUB.Evil.net :Juped Server",
          ":services.kestrune.net SERVER HUB.Evil.net 1 :Juped: again",
          ":OperServ NOTICE Oper :Do not /SQUIT juped servers, for hub.evil.net is a juped "
          "server."}},
        {":Oper SQUIT :leaf.evil.net :bye",
         {":services.kestrune.net SQUIT leaf.evil.net :Juped Server",
          ":services.kestrune.net SERVER leaf.evil.net 1 :Juped: clones",
          ":OperServ NOTICE Oper :Do not /SQUIT juped servers, for leaf.evil.net is a juped "
          "server."}},
        {":Oper SQUIT other.example.net :bye", {}},
        {":hub.example.net SERVER HUB.EVIL.NET 2 :Evil hub",
         {":services.kestrune.net SQUIT hub.evil.net :Juped Server",
          ":services.kestrune.net SERVER hub.evil.net 1 :Juped: abuse: spam"}},
        {":hub.example.net SERVER :leaf.evil.net 2 :x",
         {":services.kestrune.net SQUIT leaf.evil.net :Juped Server",
          ":services.kestrune.net SERVER leaf.evil.net 1 :Juped: clones"}},
        {":hub.example.net SERVER good.example.net 2 :fine", {}},
    };
    // A fresh harness per case keeps the output of one case out of the next.
    for (const Case& c : cases) {
        WithLists h;
        h.feed(c.line);
        EXPECT_THAT(h.sent(), ElementsAreArray(c.sent)) << c.line;
    }
}

// The killer's nick is registered but never introduced as online. Killing a service still drops
// its EnforceCounter from 5 to 0.
TEST(Uplink, AKillerWithARegisteredNickLosesItsCountdown) {
    Harness h;
    const std::uint16_t r = AddNick(*h.engine->nicks, "Evil", "pw", "evil@home", "", h.clock.Now());
    h.engine->nicks->NickTable[r].EnforceCounter = 5;
    h.feed(":Evil KILL MemoServ :hub!Evil (x)");
    EXPECT_EQ(h.engine->nicks->NickTable[r].EnforceCounter, 0);
}

// Killing a service, in any case of its nick, sends a wallops and kills the killer, then
// reintroduces the service under its proper nick. OperServ also gets its +iow modes back, and the
// killer leaves the user table.
TEST(Uplink, AKilledServiceIsPutBackAndTheKillerKilled) {
    struct Case { const char* line; std::vector<std::string> reintroduced; };
    const Case cases[] = {
        {":Evil KILL nickserv :irc.example.net!Evil (go away)",
         {"NICK NickServ 1 1 NickServ services.kestrune.net services.kestrune.net :Nickname Service"}},
        {":Evil KILL OPERSERV :irc.example.net!Evil (go away)",
         {"NICK OperServ 1 1 OperServ services.kestrune.net services.kestrune.net :Operator Service",
          ":OperServ MODE OperServ +iow"}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.introduce("Evil", "evil", "evil.example.org");
        h.feed(c.line);
        LineWords words;
        const std::string line = c.line;
        // The expected wallops and log text take a word of the line as SplitLine yields it, so
        // they follow the nick as written in the KILL line, not a fixed spelling.
        SplitLine(line, words);
        std::vector<std::string> expected = {
            ":services.kestrune.net WALLOPS :Services restarting because Evil killed " +
                std::string(words.word[3]) + " (go away)",
            ":services.kestrune.net KILL Evil :Services (Don't kill any of our services.)",
        };
        expected.insert(expected.end(), c.reintroduced.begin(), c.reintroduced.end());
        EXPECT_THAT(h.sent(), ElementsAreArray(expected)) << c.line;
        EXPECT_THAT(h.logged(), ElementsAre("SERVICE KILL!!! Evil killed " +
                                            std::string(words.word[3]) +
                                            " (go away)"));
        EXPECT_EQ(h.engine->users.FindOnline("Evil"), 0u);
    }
}

TEST(Uplink, TheLinkHintNamesTheLoopbackOnlyForExactHosts) {
    struct Case { const char* host; const char* where; };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"localhost", "127.0.0.1"},
        {"LocalHost", "<IP or hostname of comp running services>"},
        {"irc.example.net", "<IP or hostname of comp running services>"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.console.SetChecked(ConsoleCheck::AutoConnect, true);
        h.console.SetField(ConsoleField::pass, "pw");
        h.console.SetField(ConsoleField::servername, "svc.net");
        h.engine->linkHost = c.host;
        h.feed("ERROR :No N line for svc.net");
        const std::string where = c.where;
        // The hint is one message box: the instruction text, a | separator, then the C, N, H and U
        // lines joined by \n\r.
        EXPECT_THAT(h.console.messageBoxes,
                    ElementsAre("Add these lines to your IRCD.CONF|C:" + where +
                                ":pw:svc.net::30\n\rN:" + where +
                                ":pw:svc.net::30\n\rH:*::svc.net\n\rU:svc.net:*:*"))
            << c.host;
        EXPECT_FALSE(h.console.Checked(ConsoleCheck::AutoConnect));
        EXPECT_THAT(h.sent(), IsEmpty());
    }
}

}  // namespace
}  // namespace kestrune::testing
