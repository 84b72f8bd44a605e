/*
 * Feeds user-related lines through the harness and checks the online-user table and the lines sent
 * back. These are NICK and USER introductions, nick changes, QUIT, KILL and a batch of malformed
 * commands. Each introduction is answered with an SVSMODE -r from NickServ, preceded by a greeting
 * notice when auto-greet is ticked. The table counts from 1, FindOnline returns 0 for a nick not
 * online, and removing an entry moves the last entry into its slot. The bad-input tests check that
 * short, prefix-less or oversized lines leave the table exactly as it was.
 */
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

// The harness's introduce uses the one-line NICK form, which stores the nick in capitals, so the
// reply names JOE.
const char* const kNotRegistered = ":NickServ SVSMODE JOE -r";

// A fresh entry starts with IdentState Unknown, WarnLimit 4 and KillLimit 0, and the lowercase
// lookup "joe" finds the entry stored as JOE.
TEST(NewUser, NickFormIsRecordedWithItsNickInCapitals) {
    Harness h;
    EXPECT_THAT(h.introduce("joe", "~joe", "ppp1.example.org", "Joe Bloggs"),
                ElementsAre(kNotRegistered));
    const OnlineUser& u = h.user("joe");
    EXPECT_EQ(u.Nick, "JOE");
    EXPECT_EQ(u.User, "joe");
    EXPECT_EQ(u.Host, "ppp1.example.org");
    EXPECT_EQ(u.RealName, "Joe Bloggs");
    EXPECT_EQ(u.IdentState, IdentState::Unknown);
    EXPECT_EQ(u.WarnLimit, 4);
    EXPECT_EQ(u.KillLimit, 0);
}

// The USER form keeps the nick's case, both in the table entry and in the SVSMODE reply.
TEST(NewUser, UserFormKeepsTheNickAsSent) {
    Harness h;
    h.feed(":Joe USER joe host.example irc.example.net :Joe Bloggs");
    EXPECT_THAT(h.sent(), ElementsAre(":NickServ SVSMODE Joe -r"));
    EXPECT_EQ(h.user("joe").Nick, "Joe");
    EXPECT_EQ(h.user("joe").RealName, "Joe Bloggs");
}

// A 0 before the real name is dropped whether it stands alone or opens the colon text, while any
// other number stays, followed by its colon and the rest. Only one leading colon is removed, so
// "::colons:" becomes ":colons:". A USER line with empty trailing text or a lone 0 stores an empty
// name.
TEST(NewUser, RealNameTextLosesTheServicesStampAndItsColon) {
    struct Case { const char* line; const char* realName; };
    const Case cases[] = {
        {"NICK a 1 1 u h s 0 :Real Name", "Real Name"},
        {"NICK a 1 1 u h s :0 Real Name", "Real Name"},
        {"NICK a 1 1 u h s 1234 :Real Name", "1234 :Real Name"},
        {"NICK a 1 1 u h s :Real Name", "Real Name"},
        {"NICK a 1 1 u h s 0 ::colons:", ":colons:"},
        {":a USER u h s :", ""},
        {":a USER u h s 0", ""},
    };
    for (const Case& c : cases) {
        Harness h;
        h.feed(c.line);
        EXPECT_EQ(h.user("a").RealName, c.realName) << c.line;
    }
}

// Two leading tildes at most are stripped, so ~~~joe keeps one and a tilde inside the name stays.
// A name holding *, ?, ! or @ gets the user killed under its capitalised nick instead of stored.
TEST(NewUser, UserNameLosesLeadingTildesOrGetsKilled) {
    struct Case { const char* user; const char* stored; };  // nullptr: killed
    const Case cases[] = {
        {"joe", "joe"}, {"~joe", "joe"}, {"~~joe", "joe"}, {"~~~joe", "~joe"},
        {"jo~e", "jo~e"}, {"jo*e", nullptr}, {"jo?e", nullptr}, {"j!oe", nullptr},
        {"j@oe", nullptr}, {"~*", nullptr},
    };
    for (const Case& c : cases) {
        Harness h;
        const std::vector<std::string> sent = h.introduce("x", c.user, "h.example");
        if (c.stored) {
            EXPECT_EQ(h.user("x").User, c.stored) << c.user;
        } else {
            EXPECT_THAT(sent, ElementsAre(":services.kestrune.net KILL X :services.kestrune.net "
                                          "(Invalid username. Please pick one without *, ?, !, "
                                          "@, or ~.  Thanks!)"))
                << c.user;
            // The killed user is never kept, so the table stays empty.
            EXPECT_EQ(h.engine->users.Count(), 0u) << c.user;
        }
    }
}

// With the box ticked, the text of AutoGreetEdit goes out as a NickServ notice before the SVSMODE.
// Unticking stops the notice for the next user.
TEST(NewUser, AutoGreetGoesOutWhenTicked) {
    Harness h;
    h.console.SetChecked(ConsoleCheck::AutoGreetEnable, true);
    h.console.SetField(ConsoleField::AutoGreetEdit, "Hello there!");
    EXPECT_THAT(h.introduce("joe", "joe", "h"),
                ElementsAre(":NickServ NOTICE JOE :Hello there!", kNotRegistered));
    h.console.SetChecked(ConsoleCheck::AutoGreetEnable, false);
    EXPECT_THAT(h.introduce("ann", "ann", "h"), ElementsAre(":NickServ SVSMODE ANN -r"));
}

// Renaming moves the entry to the new nick in its sent case and resets IdentState from
// NotRecognised to Unknown. It also sends SVSMODE -r for the new nick, and the old nick is no
// longer found.
TEST(NickChange, MovesTheEntryToTheNewNick) {
    Harness h;
    h.introduce("joe", "joe", "h");
    h.user("joe").IdentState = IdentState::NotRecognised;
    h.feed(":joe NICK :Joseph");
    EXPECT_THAT(h.sent(), ElementsAre(":NickServ SVSMODE Joseph -r"));
    EXPECT_EQ(h.engine->users.FindOnline("joe"), 0u);
    EXPECT_EQ(h.user("joseph").Nick, "Joseph");
    EXPECT_EQ(h.user("joseph").IdentState, IdentState::Unknown);
}

// A NICK from a nick not in the table only writes a "False nick change" line to the log; the one
// existing entry and the output are untouched.
TEST(NickChange, UnknownNickIsLoggedAsFalse) {
    Harness h;
    h.introduce("joe", "joe", "h");
    h.feed(":ghost NICK newghost 12345");
    EXPECT_THAT(h.log(), HasSubstr("] False nick change from ghost to newghost!\r\n"));
    EXPECT_THAT(h.sent(), IsEmpty());
    EXPECT_EQ(h.engine->users.Count(), 1u);
}

// Removing a from a, b, c moves the last entry, C, into slot 1. An operator's KILL of b then
// removes it too, CountHost falls to the one remaining user on h, and neither event sends a line.
TEST(QuitAndKill, RemoveTheUser) {
    Harness h;
    h.introduce("a", "u", "h");
    h.introduce("b", "u", "h");
    h.introduce("c", "u", "h");
    h.feed(":a QUIT :bye");
    EXPECT_EQ(h.engine->users.Count(), 2u);
    EXPECT_EQ(h.engine->users[1].Nick, "C");
    h.feed(":oper KILL b :oper (go away)");
    EXPECT_EQ(h.engine->users.Count(), 1u);
    EXPECT_EQ(h.engine->users.FindOnline("b"), 0u);
    EXPECT_EQ(h.engine->users.CountHost("h"), 1u);
    EXPECT_THAT(h.sent(), IsEmpty());
}

// Although the table holds a user under the nick nickserv, a KILL of that nick does not remove the
// entry.
TEST(QuitAndKill, KillOfAServiceClientLeavesTheTableAlone) {
    Harness h;
    h.introduce("nickserv", "u", "h");  // a user the table holds under that name
    h.feed(":oper KILL nickserv :oper (test)");
    EXPECT_EQ(h.engine->users.Count(), 1u);
}

// Lines with words missing, unknown nicks, empty prefixes and far too many
// words: nothing crashes and the table holds exactly the users it held.
TEST(UserEventsBadInput, MalformedLinesLeaveTheTableAsItWas) {
    // Each line is fed to a fresh harness already holding joe and ann on h.example.
    const char* lines[] = {
        "NICK", "NICK a", "NICK a 1 1 u h s", ":a USER", ":a USER u", ": USER u h s :x",
        ":joe USER", ":joe MODE joe", ":joe MODE joe :", ":ghost MODE ghost +o", ": MODE  +o",
        ":ghost QUIT", ": QUIT", "QUIT", ":ghost KILL", ":x KILL ghost", "KILL joe", ": KILL",
        ":ghost AWAY :", ": AWAY :", ":joe AWAY", ":joe AWAY :gone",
        ":joe NICK", ": NICK x", ":joe TOPIC", ":joe JOIN", ": JOIN #c", ":joe PRIVMSG",
        ":joe PRIVMSG NickServ", ": PRIVMSG NickServ :help", ":ghost PRIVMSG NickServ :help",
        ":joe PRIVMSG NickServ :", ":joe MODE joe +o+o+o+o+o+o+o+o+o+o+o+o+o+o+o+o+o+o+o+o+o",
        ":joe MODE joe a b c d e f g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7",
        ":ghost QUIT a b c d e f g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7 8 9",
    };
    for (const char* line : lines) {
        Harness h;
        h.introduce("joe", "joe", "h.example");
        h.introduce("ann", "ann", "h.example");
        h.feed(line);
        // ASSERT stops a case with a wrong count before the index checks; joe and ann must keep
        // slots 1 and 2.
        ASSERT_EQ(h.engine->users.Count(), 2u) << line;
        EXPECT_EQ(h.engine->users.FindOnline("joe"), 1u) << line;
        EXPECT_EQ(h.engine->users.FindOnline("ann"), 2u) << line;
        // Only the line opening with ":joe MODE joe +o", the long +o run, may make joe an
        // operator; every other line must leave IsOper off.
        EXPECT_EQ(h.user("joe").IsOper, std::string_view(line).starts_with(":joe MODE joe +o"))
            << line;
        EXPECT_EQ(h.engine->users.CountHost("h.example"), 2u) << line;
    }
}

// Both a missing and an empty new nick leave the entry named JOE and send no SVSMODE.
TEST(UserEventsBadInput, NickChangeWithoutANewNickChangesNothing) {
    Harness h;
    h.introduce("joe", "joe", "h");
    h.feed(":joe NICK");
    h.feed(":joe NICK :");
    EXPECT_EQ(h.user("joe").Nick, "JOE");
    EXPECT_THAT(h.sent(), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing
