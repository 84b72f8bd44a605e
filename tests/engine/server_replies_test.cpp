// Server queries addressed to the services server, and the 367/352 replies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Every reply from the services server begins with this prefix.
const std::string S = ":services.kestrune.net ";

// Staff are the online users whose ServicesAccess is above 0. They are listed upper-cased, in the
// order they were introduced; "plain", with -1, is left out. 1501 minutes is 1440 + 60 + 1,
// reported as 1 day, 1 hour and 1 minute. The counts are 2 nicks from AddNick and 0 channels.
TEST(ServerReplies, MotdListsStaffUptimeAndCounts) {
    Harness h;
    h.console.SetMotdLines({"Welcome!", "Rules: be nice"});
    h.introduce("staff1", "u", "h1");
    h.introduce("plain", "u", "h2");
    h.introduce("staff2", "u", "h3");
    h.user("staff1").ServicesAccess = 1;
    h.user("plain").ServicesAccess = -1;
    h.user("staff2").ServicesAccess = 3;
    h.engine->uptimeMinutes = 1501;
    AddNick(*h.engine->nicks, "Joe", "pw", "joe@h", "", h.clock.Now());
    AddNick(*h.engine->nicks, "Ann", "pw", "ann@h", "", h.clock.Now());
    h.feed(":Joe_[1] MOTD services.kestrune.net");
    EXPECT_THAT(h.sent(),
                ElementsAre(S + "375 Joe_[1] :- services.kestrune.net Message of the day",
                            S + "372 Joe_[1] :- Welcome!", S + "372 Joe_[1] :- Rules: be nice",
                            S + "372 Joe_[1] :- ",
                            S + "372 Joe_[1] :- Services Operators currently online:",
                            S + "372 Joe_[1] :-   STAFF1", S + "372 Joe_[1] :-   STAFF2",
                            S + "372 Joe_[1] :- End of list.",
                            S + "372 Joe_[1] :- These services have been running for "
                                "approximately 1 days, 1 hours, and 1 minutes.",
                            S + "372 Joe_[1] :- There are 2 nicks and 0 channels registered.",
                            S + "376 Joe_[1] :End of /MOTD command"));
}

// With no MOTD lines and no staff, seven lines remain: 375, the blank line, the staff heading,
// "End of list.", uptime, counts and 376. This also shows that MOTD needs no server argument.
TEST(ServerReplies, EmptyMotdAndNoStaff) {
    Harness h;
    h.console.SetMotdLines({});
    h.feed(":a MOTD");
    const std::vector<std::string> sent = h.take();
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[1], S + "372 a :- ");
    EXPECT_EQ(sent[3], S + "372 a :- End of list.");
    EXPECT_EQ(sent[4], S + "372 a :- These services have been running for approximately 0 "
                           "days, 0 hours, and 0 minutes.");
}

// VERSION is answered with 351, giving the version and date, whether the server is given as a
// plain or a trailing argument. ADMIN is answered with 256 to 259, filled from the admin fields in
// order.
TEST(ServerReplies, VersionAndAdmin) {
    Harness h;
    h.engine->lists.AdminName = "Jane Doe";
    h.engine->lists.AdminNick = "jane";
    h.engine->lists.AdminEmail = "jane@example.org";
    h.feed(":Joe VERSION :services.kestrune.net");
    h.feed(":Joe ADMIN services.kestrune.net");
    EXPECT_THAT(h.sent(),
                ElementsAre(S + "351 Joe Kestrune3.1.1 services.kestrune.net :Sunday, March 21, 1999",
                            S + "256 Joe :Administrative info about services.kestrune.net",
                            S + "257 Joe :Jane Doe", S + "258 Joe :jane",
                            S + "259 Joe :jane@example.org"));
}

// The lists are filled from index 1, and only the first Count entries are reported. K and k both
// give autokills as "216 A host * user 0 -1". x gives ignores as "216 X host * user 0 2". C and i
// both give clone limits as "215 C mask * warn kill 0 2". An unknown letter, "KX" or no letter
// gives only the generic 219 line.
TEST(ServerReplies, StatsListsTheServiceLists) {
    Harness h;
    ServiceLists& lists = h.engine->lists;
    lists.AutoKillList[1].UserMask = "bad";
    lists.AutoKillList[1].HostMask = "*.spam.example";
    lists.AutoKillCount = 1;
    lists.IgnoreList[1].UserMask = "*";
    lists.IgnoreList[1].HostMask = "noisy.example";
    lists.IgnoreList[2].UserMask = "x";
    lists.IgnoreList[2].HostMask = "y";
    lists.IgnoreCount = 2;
    lists.CloneLimitList[1].Mask = "*@shell.example";
    lists.CloneLimitList[1].WarnLimit = 3;
    lists.CloneLimitList[1].KillLimit = 5;
    lists.CloneLimitCount = 1;
    struct Case { const char* letter; std::vector<std::string> sent; };
    const Case cases[] = {
        {"K", {S + "216 op A *.spam.example * bad 0 -1",
               S + "219 op A :End of /STATS report for AutoKills."}},
        {"k", {S + "216 op A *.spam.example * bad 0 -1",
               S + "219 op A :End of /STATS report for AutoKills."}},
        {"x", {S + "216 op X noisy.example * * 0 2", S + "216 op X y * x 0 2",
               S + "219 op X :End of /STATS report for Services Ignores."}},
        {"C", {S + "215 op C *@shell.example * 3 5 0 2",
               S + "219 op C :End of /STATS report for Clone Limits."}},
        {"i", {S + "215 op C *@shell.example * 3 5 0 2",
               S + "219 op C :End of /STATS report for Clone Limits."}},
        {"KX", {S + "219 op * :End of /STATS report."}},
        {"u", {S + "219 op * :End of /STATS report."}},
        {"", {S + "219 op * :End of /STATS report."}},
    };
    for (const Case& c : cases) {
        // The server argument is added only when there is a letter, so the empty case sends ":op
        // STATS" with no parameters at all.
        h.feed(std::string(":op STATS ") + c.letter + (*c.letter ? " services.kestrune.net" : ""));
        EXPECT_EQ(h.take(), c.sent) << c.letter;
    }
}

// An empty autokill list still gets its closing 219 line, and no server argument is needed.
TEST(ServerReplies, EmptyListsGiveOnlyTheClosingLine) {
    Harness h;
    h.feed(":op STATS K");
    EXPECT_THAT(h.take(), ElementsAre(S + "219 op A :End of /STATS report for AutoKills."));
}

// INFO sends eight lines: the version line, three 371 lines whose text is not checked, the host
// line built from the admin fields, the 251 nick count, the 254 channel count and 374.
TEST(ServerReplies, InfoNamesTheHostAndCounts) {
    Harness h;
    h.engine->lists.AdminName = "Jane Doe";
    h.engine->lists.AdminNick = "jane";
    h.engine->lists.AdminEmail = "jane@example.org";
    AddNick(*h.engine->nicks, "Joe", "pw", "joe@h", "", h.clock.Now());
    h.feed(":Joe INFO services.kestrune.net");
    const std::vector<std::string> sent = h.take();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0], S + "371 Joe :Server services.kestrune.net running Kestrune3.1.1, released "
                           "Sunday, March 21, 1999");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(sent[i].starts_with(S + "371 Joe :")) << sent[i];
    EXPECT_EQ(sent[4], S + "371 Joe :These services are hosted by jane - Jane Doe "
                           "(jane@example.org)");
    EXPECT_EQ(sent[5], S + "251 Joe :There are 1 nicknames currently registered.");
    EXPECT_EQ(sent[6], S + "254 Joe 0 :channel(s) registered");
    EXPECT_EQ(sent[7], S + "374 Joe :End of /INFO list.");
}

// A 367 ban-list entry addressed to ChanServ makes ChanServ remove that mask. The 368 end line,
// and 367 lines with no mask or no parameters, send nothing.
TEST(ServerReplies, BanListEntriesAreLifted) {
    Harness h;
    h.feed(":irc.example.net 367 ChanServ #chat *!*@bad.example setter 1700000000");
    h.feed(":irc.example.net 368 ChanServ #chat :End of Channel Ban List");
    h.feed(":irc.example.net 367 ChanServ #chat");  // no mask: nothing to lift
    h.feed(":irc.example.net 367");
    EXPECT_THAT(h.sent(), ElementsAre(":ChanServ MODE #chat -b *!*@bad.example"));
}

// A 352 WHO reply addressed to "ChanServ" gets the nick in it kicked. Replies addressed to
// NickServ, or to "chanserv" in lower case, are ignored, as is a reply too short to hold a nick.
TEST(ServerReplies, WhoRepliesToChanServAreMassKicked) {
    Harness h;
    h.feed(":irc.example.net 352 ChanServ #chat joe ppp.example irc.example.net Joe H :0 Joe B");
    h.feed(":irc.example.net 352 NickServ #chat ann h irc.example.net Ann H :0 Ann");
    h.feed(":irc.example.net 352 chanserv #chat ann h irc.example.net Ann H :0 Ann");
    h.feed(":irc.example.net 352 ChanServ #chat ann h");  // no nick
    EXPECT_THAT(h.sent(), ElementsAre(":ChanServ KICK #chat Joe :MassKick"));
}

// Queries with no prefix, or with an empty ":" prefix, get no reply of any kind.
TEST(ServerReplies, QueriesWithoutASourceAreNotAnswered) {
    Harness h;
    h.feed("MOTD");
    h.feed("VERSION");
    h.feed("STATS k");
    h.feed(": MOTD");
    h.feed(": VERSION");
    h.feed(": ADMIN");
    h.feed(": STATS k");
    h.feed(": INFO");
    EXPECT_THAT(h.sent(), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing
