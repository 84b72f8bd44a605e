// The service lists and the clone count applied to users as they connect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace kestrune::testing {
namespace {

// Each helper appends one entry to a list in the engine's ServiceLists, so the entries keep the
// order in which a test adds them.
class ConnectChecks : public ::testing::Test {
protected:
    void AddCloneLimit(std::string_view mask, int warn, int kill) {
        ServiceLists& lists = h.engine->lists;
        // The count is raised before indexing, so the first entry lands in slot 1 and slot 0 is
        // left untouched.
        CloneLimitEntry& entry = lists.CloneLimitList[++lists.CloneLimitCount];
        entry.Mask = mask;
        // Both limits are narrowed to 8 bits; the tests use values from 0 to 3.
        entry.WarnLimit = static_cast<std::uint8_t>(warn);
        entry.KillLimit = static_cast<std::uint8_t>(kill);
    }
    void AddAutoKill(std::string_view user, std::string_view host) {
        ServiceLists& lists = h.engine->lists;
        AutoKillEntry& entry = lists.AutoKillList[++lists.AutoKillCount];
        entry.UserMask = user;
        entry.HostMask = host;
        entry.MinutesLeft = -1;
    }
    void AddIgnore(std::string_view user, std::string_view host) {
        ServiceLists& lists = h.engine->lists;
        IgnoreEntry& entry = lists.IgnoreList[++lists.IgnoreCount];
        entry.UserMask = user;
        entry.HostMask = host;
    }

    Harness h;
};

TEST_F(ConnectChecks, CloneLimitWarnsThenKills) {
    // With warn 2 and kill 3, c2 raises the alert and c3 is killed. The alert names the uppercased
    // nick C2, and the kill alert shows the ident ~u as u. After the kill two users remain, both
    // from that host, and c3 can no longer be found.
    AddCloneLimit("*@clone.example", 2, 3);
    h.introduce("c1", "u", "clone.example");
    EXPECT_THAT(h.introduce("c2", "u", "clone.example"),
                Contains(":services.kestrune.net GNOTICE :\002Clone Alert:\002 2 clients from "
                         "C2!u@clone.example"));
    EXPECT_THAT(h.introduce("c3", "~u", "clone.example"),
                ElementsAre(":NickServ SVSMODE C3 -r",
                            ":services.kestrune.net GNOTICE :\002Clone Alert:\002 3 clients from "
                            "u@clone.example proceeding to kill",
                            ":services.kestrune.net KILL C3 :services.kestrune.net (Cloning is not "
                            "allowed on this network.)"));
    EXPECT_EQ(h.engine->users.Count(), 2u);
    EXPECT_EQ(h.engine->users.FindOnline("c3"), 0u);
    EXPECT_EQ(h.engine->users.CountHost("clone.example"), 2u);
}

// The clone kill is ours and never comes back from the server: the
// enforcement the introduction started on a registered nick must end with it.
TEST_F(ConnectChecks, CloneKillEndsTheEnforcementItsUserStarted) {
    // A kill limit of 2 makes joe, the second client from the host, the one that is killed.
    AddCloneLimit("*@clone.example", 0, 2);
    const std::uint16_t r =
        AddNick(*h.engine->nicks, "Joe", "pw", "joe@home.example", "", h.clock.Now());
    // KillEnforce on the registered nick starts enforcement when joe is introduced. EnforceCounter
    // back at 0 afterwards shows that the kill ended it.
    h.engine->nicks->NickTable[r].KillEnforce = 1;
    h.introduce("c1", "u", "clone.example");
    const std::vector<std::string> sent = h.introduce("joe", "u", "clone.example");
    ASSERT_THAT(sent, Contains(HasSubstr("KILL JOE :services.kestrune.net (Cloning")));
    EXPECT_EQ(h.engine->nicks->NickTable[r].EnforceCounter, 0);
    EXPECT_EQ(h.engine->users.FindOnline("joe"), 0u);
}

TEST_F(ConnectChecks, LastMatchingCloneLimitWinsAndZeroMeansNever) {
    // Both entries match, and the later one, with 0 for both limits, decides. None of the six
    // clients raises an alert, and c6 carries 0 in both of its limits.
    AddCloneLimit("*@clone.example", 2, 2);
    AddCloneLimit("*", 0, 0);  // later and also matching: no warning, no kill
    for (int i = 1; i <= 6; ++i) {
        EXPECT_THAT(h.introduce("c" + std::to_string(i), "u", "clone.example"),
                    Not(Contains(HasSubstr("Clone Alert"))));
    }
    EXPECT_EQ(h.user("c6").WarnLimit, 0);
    EXPECT_EQ(h.user("c6").KillLimit, 0);
}

TEST_F(ConnectChecks, AutoKilledUserIsBannedAndNeverSeen) {
    h.console.SetChecked(ConsoleCheck::AutoGreetEnable, true);
    AddNick(*h.engine->nicks, "Bad", "pw", "bad@home", "", h.clock.Now());
    // nomatch does not match the user name bad, so the b* entry is the first match. Its masks are
    // sent host first, then user.
    AddAutoKill("nomatch", "*");
    AddAutoKill("b*", "*.spam.example");
    AddAutoKill("*", "*");  // matches too, but the first match decides
    AddIgnore("*", "*");
    // The AKILL and KILL are the only lines, even though auto-greet is on, Bad is registered and
    // an ignore entry matches.
    EXPECT_THAT(h.introduce("bad", "bad", "x.spam.example"),
                ElementsAre(":services.kestrune.net AKILL *.spam.example b*",
                            ":services.kestrune.net KILL BAD :User banned from network"));
    // The user was never added, and enforcement on Bad (the first nick added, so NickTable[1])
    // never started.
    EXPECT_EQ(h.engine->users.Count(), 0u);
    EXPECT_EQ(h.engine->nicks->NickTable[1].EnforceCounter, 0);
}

TEST_F(ConnectChecks, IgnoreListMarksTheUser) {
    // A match on the ignore list sets ServicesAccess to -1. The host of b differs only in letter
    // case and stays at 0.
    AddIgnore("*", "*.ignored.example");
    h.introduce("a", "a", "x.ignored.example");
    h.introduce("b", "b", "x.IGNORED.example");  // masks match case-sensitively
    EXPECT_EQ(h.user("a").ServicesAccess, -1);
    EXPECT_EQ(h.user("b").ServicesAccess, 0);
}

}  // namespace
}  // namespace kestrune::testing
