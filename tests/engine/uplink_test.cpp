#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/handlers.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

TEST(Uplink, TheUplinksServerLineEstablishesTheServices) {
    Harness h;
    h.engine->names.serverName = "svc.example.net";
    h.engine->names.operServ = "OS";
    h.engine->linkHost = "irc.example.net";
    h.socket.SetAddress("irc.example.net", "6667");
    h.engine->uptimeMinutes = 77;
    h.feed("SERVER hub.example.net 1 :Example hub");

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
        h.feed(c.line);
        LineWords words;
        const std::string line = c.line;
        SplitLine(line, words);
        OnServiceKilled(*h.engine, words);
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
