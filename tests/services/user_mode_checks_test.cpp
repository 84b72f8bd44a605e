// The staff checks on user mode changes and the clone check on connect, as
// the network sees them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace kestrune::testing {
namespace {

// Connections are counted by exact host. The three earlier ones and "Clone.example", which differs
// in case, stay silent. The fourth from clone.example first gets SVSMODE -r, then an alert with
// count 4 and the user shown without its '~'.
TEST(NewUser, ClonesAreWarnedFromTheFourthConnectionWithoutALimitEntry) {
    Harness h;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_THAT(h.introduce("c" + std::to_string(i), "u", "clone.example"),
                    Not(Contains(HasSubstr("GNOTICE"))));
    }
    h.introduce("other", "u", "Clone.example");  // hosts compare exactly
    EXPECT_THAT(h.introduce("c4", "~u", "clone.example"),
                ElementsAre(":NickServ SVSMODE C4 -r",
                            ":services.kestrune.net GNOTICE :\002Clone Alert:\002 4 clients from "
                            "C4!u@clone.example"));
    EXPECT_THAT(h.introduce("c5", "u", "clone.example"),
                Contains(HasSubstr("5 clients from C5!u@clone.example")));
    // All six connections, warned or not, remain in the online table.
    EXPECT_EQ(h.engine->users.Count(), 6u);
}

// +o sets IsOper and -o in any mode string clears it. None of these changes sends anything to the
// network.
TEST(UserMode, OperFlagFollowsPlusAndMinusO) {
    Harness h;
    h.introduce("joe", "joe", "h");
    h.feed(":joe MODE joe :+iw");
    EXPECT_FALSE(h.user("joe").IsOper);
    h.feed(":joe MODE joe :+o");
    EXPECT_TRUE(h.user("joe").IsOper);
    h.feed(":joe MODE joe -wo");
    EXPECT_FALSE(h.user("joe").IsOper);
    h.feed(":joe MODE joe o");  // the sign starts as '-'
    EXPECT_FALSE(h.user("joe").IsOper);
    // The source is spelled differently from the target, so the line is not handled as a user
    // mode.
    h.feed(":JOE MODE joe +o");  // source and target must be the same word: a channel mode
    EXPECT_FALSE(h.user("joe").IsOper);
    EXPECT_THAT(h.sent(), IsEmpty());
}

// Gaining +o puts the staff level of the user's current nick in force, once
// the user has identified to it.
TEST(UserMode, PlusOAuthorizesStaff) {
    // The record's address matches the connection, so the user is recognised but not identified.
    Harness h;
    const std::uint16_t r = AddNick(*h.engine->nicks, "Boss", "pw", "boss@home.example", "",
                                    h.clock.Now());
    h.engine->nicks->NickTable[r].StaffLevel = 2;
    h.introduce("boss", "boss", "home.example");  // recognised by address only
    // Before identification, +o only prompts the user to identify and grants no access.
    EXPECT_THAT(h.oper("boss"),
                ElementsAre(":OperServ NOTICE Boss :To get your Services Operator/Admin/Root "
                            "status, identify to NickServ."));
    EXPECT_EQ(h.user("boss").ServicesAccess, 0);
    // Takes +o away first, so the next call gains it again after identification is set by hand.
    h.feed(":Boss MODE Boss :-o");
    h.user("boss").IdentState = IdentState::Identified;
    h.user("boss").IdentifiedNick = r;
    // With the user identified to a level 2 record, +o grants Services Administrator access and
    // sets +a.
    EXPECT_THAT(h.oper("Boss"),
                ElementsAre(":OperServ NOTICE Boss :Authorization Acknowledged. User now has "
                            "\002Services Administrator\002 access.",
                            ":OperServ SVSMODE Boss +a"));
    EXPECT_EQ(h.user("boss").ServicesAccess, 2);
    h.feed(":Boss MODE Boss :+a");  // the guard lets an administrator keep +a
    EXPECT_THAT(h.sent(), IsEmpty());
}

// A +a from a user without administrator access is answered with -a from the server name and a
// notice, even though the same string also removes +a.
TEST(UserMode, PlusAWithoutAdministratorLevelIsTakenAway) {
    Harness h;
    h.introduce("joe", "joe", "h");
    h.feed(":joe MODE joe :+a-a");
    EXPECT_THAT(h.take(),
                ElementsAre(":services.kestrune.net SVSMODE JOE -a",
                            ":OperServ NOTICE JOE :You do not have Services Administrator access, "
                            "either because you are not on the list or you are not identified."));
}

// +d replaces the shown host's text before the first '.' with '*': "a.b.c" gives "*.b.c", "x."
// gives "*.", and a host with no dot, "localhost", gives "*.". -d brings the real host back.
TEST(UserMode, PlusDMasksTheShownHost) {
    struct Case { const char* host; const char* shown; };
    const Case cases[] = {
        {"a.b.c", "*.b.c"}, {"localhost", "*."}, {"x.", "*."}, {".lead", "*.lead"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.introduce("joe", "joe", c.host);
        h.feed(":joe MODE joe :+d");
        EXPECT_EQ(h.user("joe").ShownHost, c.shown) << c.host;
        // Only the shown host changes; the real host stays as connected.
        EXPECT_EQ(h.user("joe").Host, c.host);
        h.feed(":joe MODE joe :-d");
        EXPECT_EQ(h.user("joe").ShownHost, c.host);
    }
}

}  // namespace
}  // namespace kestrune::testing
