/*
 * Drives the console's list editor end to end. OpenListEditor returns the current lines of one
 * list, ListEditorDone hands back the edited text, and only the next QuickTimerTick parses it,
 * replaces that list in the engine and rewrites services.conf. Each list has its own line format
 * and its own handling of bad lines. Some bad lines are dropped silently, others are gathered into
 * one message box. The fixture starts from four registered nicks and one entry in each list, so a
 * test can show which lists an edit leaves alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/list_editor.h"
#include "engine/persistence.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// The lists are indexed from 1, so a count of 1 means only position 1 is in use.
class ListEditorTest : public ::testing::Test {
protected:
    // Registers the four nicks used by the staff-level tests and fills position 1 of each list, so
    // each test begins with one AutoKill, one ignore and one clone limit.
    ListEditorTest() {
        for (const char* nick : {"alice", "bob", "carol", "dave"})
            AddNick(*h.engine->nicks, nick, "secret", "x@host", "Real", h.clock.now);
        ServiceLists& lists = h.engine->lists;
        lists.AutoKillCount = 1;
        lists.AutoKillList[1].UserMask = "spam";
        lists.AutoKillList[1].HostMask = "*.bad.net";
        lists.AutoKillList[1].MinutesLeft = 30;
        // Set so the AutoKill test can show that a new entry placed here takes over the minutes
        // already held at this position.
        lists.AutoKillList[2].MinutesLeft = 45;  // a position not in use
        lists.IgnoreCount = 1;
        lists.IgnoreList[1].UserMask = "flood";
        lists.IgnoreList[1].HostMask = "*";
        lists.CloneLimitCount = 1;
        lists.CloneLimitList[1].Mask = "*@*.isp.net";
        lists.CloneLimitList[1].WarnLimit = 3;
        lists.CloneLimitList[1].KillLimit = 5;
    }

    // FindNick's result is used directly as the index; the tests only name the four nicks
    // registered in the constructor.
    NickRecord& Nick(const char* name) {
        return h.engine->nicks->NickTable[FindNick(*h.engine->nicks, name)];
    }

    // Opens the editor, presses Done with these lines and lets the quick
    // timer apply them.
    void Edit(EditedList list, std::vector<std::string> lines) {
        // The editor must be opened before Done; the lines given to Done are only stored, and the
        // tick that follows is what applies them.
        OpenListEditor(*h.engine, list);
        ListEditorDone(*h.engine, std::move(lines));
        QuickTimerTick(*h.engine);
    }

    // services.conf as it was last written, so a test can see exactly what an apply put in the
    // file.
    std::string Conf() const { return ReadFile(h.dir.File("services.conf")); }

    Harness h;
};

TEST_F(ListEditorTest, OpensWithTheListsCurrentLines) {
    Nick("bob").StaffLevel = 2;
    Nick("alice").StaffLevel = 3;
    Nick("dave").StaffLevel = 1;
    // Each nick with a level is shown as the level word and the nick: level 3 reads SERVROOT, 2
    // reads SERVADM and 1 reads SERVOP. Carol, at level 0, is not listed.
    EXPECT_THAT(OpenListEditor(*h.engine, EditedList::CSops),
                ElementsAre("SERVROOT alice", "SERVADM bob", "SERVOP dave"));
    // A clone limit shows as the mask, the warn limit and the kill limit, separated by blanks;
    // AutoKills and ignores show as user@host.
    EXPECT_THAT(OpenListEditor(*h.engine, EditedList::CloneLimits), ElementsAre("*@*.isp.net 3 5"));
    EXPECT_THAT(OpenListEditor(*h.engine, EditedList::AutoKills), ElementsAre("spam@*.bad.net"));
    EXPECT_THAT(OpenListEditor(*h.engine, EditedList::ServicesIgnores), ElementsAre("flood@*"));
}

// Opening the editor and ticking without Done must not close the editor or change any list.
TEST_F(ListEditorTest, NothingHappensUntilDone) {
    OpenListEditor(*h.engine, EditedList::AutoKills);
    QuickTimerTick(*h.engine);
    EXPECT_EQ(h.console.listEditorCloses, 0);
    EXPECT_EQ(h.engine->lists.AutoKillCount, 1);
}

TEST_F(ListEditorTest, StaffLevelsStopAtTheFirstEmptyLine) {
    Nick("dave").StaffLevel = 3;
    // Traced: alice gets 3 and carol gets 2. "servop" is not a level word, "SERVOPnobody" has no
    // blank, and "unregistered" names no registered nick. The empty line ends the text, so dave is
    // never reached and is set to 0 like every other nick not named before it.
    Edit(EditedList::CSops, {"SERVROOT alice", "servop bob", "SERVADM carol", "SERVOPnobody",
                             "SERVOP unregistered", "", "SERVOP dave"});
    EXPECT_EQ(Nick("alice").StaffLevel, 3);
    EXPECT_EQ(Nick("bob").StaffLevel, 0);  // the level word is case-sensitive
    EXPECT_EQ(Nick("carol").StaffLevel, 2);
    EXPECT_EQ(Nick("dave").StaffLevel, 0);  // after the empty line: loses its level
    // The other lists are as they were, and services.conf is rewritten.
    EXPECT_EQ(Conf(), "A:::\r\nC:*@*.isp.net:3:5\r\nK:*.bad.net:*:spam\r\nX:*:*:flood\r\n"
                      "M:Welcome to Kestrune!\r\nM:Put your services message of the day here.\r\n"
                      "M:Users read it with /motd services.kestrune.net\r\n");
    // The editor closes once the apply is done, and listsChanged is cleared so the next tick does
    // not apply the same text again.
    EXPECT_EQ(h.console.listEditorCloses, 1);
    EXPECT_FALSE(h.engine->listEdit.listsChanged);
}

TEST_F(ListEditorTest, CloneLimitsTakeLinesWithTwoBlanks) {
    // A line needs two blanks. "one@blank 4" has only one and is dropped without a report. " 6 7"
    // is taken with an empty mask. "c@d 1 2 3" is reported, so 3 of the 5 lines are applied.
    std::vector<std::string> lines = {"a@b 2 3", "one@blank 4", " 6 7", "x@y 300 -1", "c@d 1 2 3"};
    Edit(EditedList::CloneLimits, lines);
    const ServiceLists& lists = h.engine->lists;
    ASSERT_EQ(lists.CloneLimitCount, 3);
    EXPECT_EQ(lists.CloneLimitList[1].Mask, "a@b");
    EXPECT_EQ(lists.CloneLimitList[1].WarnLimit, 2);
    EXPECT_EQ(lists.CloneLimitList[1].KillLimit, 3);
    EXPECT_EQ(lists.CloneLimitList[2].Mask, "");  // an empty first word: both limits 0
    EXPECT_EQ(lists.CloneLimitList[2].WarnLimit, 0);
    EXPECT_EQ(lists.CloneLimitList[2].KillLimit, 0);
    // The limits keep only their low eight bits: 300 becomes 44 and -1 becomes 255. These values
    // are also what is written to the file.
    EXPECT_EQ(lists.CloneLimitList[3].WarnLimit, 300 % 256);
    EXPECT_EQ(lists.CloneLimitList[3].KillLimit, 255);
    EXPECT_EQ(lists.AutoKillCount, 1);
    // The rewritten file lists the new clone limits in their order, then goes straight on to the
    // unchanged K line.
    EXPECT_THAT(Conf(), HasSubstr("C:a@b:2:3\r\nC::0:0\r\nC:x@y:44:255\r\nK:"));
    // "c@d 1 2 3": the kill limit is the rest of the line, "2 3", not a number.
    ASSERT_EQ(h.console.messageBoxes.size(), 1u);
    EXPECT_THAT(h.console.messageBoxes[0],
                HasSubstr("Line 5 \"c@d 1 2 3\": '2 3' is not a valid integer value"));
}

TEST_F(ListEditorTest, ABadCloneLimitIsReportedAndTheRestApplied) {
    // The bad line is reported and the good line is still applied; a single bad line does not undo
    // the rest of the edit.
    Edit(EditedList::CloneLimits, {"bad@mask x 5", "good@mask 2 4"});
    EXPECT_FALSE(h.engine->listEdit.listsChanged);  // not retried on every tick
    EXPECT_EQ(h.console.listEditorCloses, 1);
    ASSERT_EQ(h.engine->lists.CloneLimitCount, 1);
    EXPECT_EQ(h.engine->lists.CloneLimitList[1].Mask, "good@mask");
    // The recorded box text begins with the list's caption. The body lists each refused line with
    // its number, its text and its reason.
    EXPECT_THAT(h.console.messageBoxes,
                ElementsAre("Clone Limits|These lines were not applied:\nLine 1 \"bad@mask x 5\": "
                            "'x' is not a valid integer value"));
    // A further tick shows no second box, because the edit was cleared after the first apply.
    QuickTimerTick(*h.engine);
    EXPECT_EQ(h.console.messageBoxes.size(), 1u);
}

TEST_F(ListEditorTest, AutoKillsSplitAtTheFirstAtAndKeepTheirMinutes) {
    // "nobody" has no '@' and "" is empty; both are skipped, and the empty line does not stop the
    // lines after it. That leaves three entries.
    Edit(EditedList::AutoKills, {"joe@*dialup*", "nobody", "", "a b@c", "x@y@z"});
    const ServiceLists& lists = h.engine->lists;
    ASSERT_EQ(lists.AutoKillCount, 3);
    EXPECT_EQ(lists.AutoKillList[1].UserMask, "joe");
    EXPECT_EQ(lists.AutoKillList[1].HostMask, "*dialup*");
    // New entries take the minutes already held at their positions: 30 at position 1 and 45 at
    // position 2, from the fixture.
    EXPECT_EQ(lists.AutoKillList[1].MinutesLeft, 30);
    EXPECT_EQ(lists.AutoKillList[2].UserMask, "a");  // '@' becomes a blank, then the first blank splits
    EXPECT_EQ(lists.AutoKillList[2].HostMask, "b c");
    EXPECT_EQ(lists.AutoKillList[2].MinutesLeft, 45);
    EXPECT_EQ(lists.AutoKillList[3].UserMask, "x");
    EXPECT_EQ(lists.AutoKillList[3].HostMask, "y@z");
    EXPECT_EQ(lists.IgnoreCount, 1);
    EXPECT_EQ(lists.CloneLimitCount, 1);
    // Each AutoKill is written as K:host:*:user and each ignore as X:host:*:user. The ignore list
    // was not edited, so its line is unchanged.
    EXPECT_THAT(Conf(), HasSubstr("K:*dialup*:*:joe\r\nK:b c:*:a\r\nK:y@z:*:x\r\nX:*:*:flood\r\n"));
}

// services.conf parts its fields at ':' and skips a line with an empty one:
// such a line would come back from the file as another entry, or not at all.
TEST_F(ListEditorTest, MasksTheFileCannotGiveBackAreReportedNotApplied) {
    // The same five lines go through both user@host lists and give the same four refusals; only
    // the caption differs.
    struct Case { EditedList list; const char* caption; };
    for (const Case& c : {Case{EditedList::AutoKills, "AutoKills"},
                          Case{EditedList::ServicesIgnores, "Services Ignores"}}) {
        h.console.messageBoxes.clear();
        // A ':' in either part, or an empty user or host, is refused. Only "kept@host" is applied.
        Edit(c.list, {"a:b@host", "@host", "user@", "user@ho:st", "kept@host"});
        EXPECT_THAT(h.console.messageBoxes,
                    ElementsAre(std::string(c.caption) + "|These lines were not applied:"
                                "\nLine 1 \"a:b@host\": services.conf cannot keep a mask part that is empty or holds a ':'"
                                "\nLine 2 \"@host\": services.conf cannot keep a mask part that is empty or holds a ':'"
                                "\nLine 3 \"user@\": services.conf cannot keep a mask part that is empty or holds a ':'"
                                "\nLine 4 \"user@ho:st\": services.conf cannot keep a mask part that is empty or holds a ':'"));
        EXPECT_THAT(OpenListEditor(*h.engine, c.list), ElementsAre("kept@host"));
    }
    h.console.messageBoxes.clear();
    // Clone limit masks follow the same rule, so "*@ho:st" is refused and "*@host" is applied.
    Edit(EditedList::CloneLimits, {"*@ho:st 2 3", "*@host 2 3"});
    EXPECT_THAT(h.console.messageBoxes,
                ElementsAre("Clone Limits|These lines were not applied:\nLine 1 \"*@ho:st 2 3\": "
                            "services.conf cannot keep a mask part that is empty or holds a ':'"));
    EXPECT_THAT(OpenListEditor(*h.engine, EditedList::CloneLimits), ElementsAre("*@host 2 3"));
    // What was applied reads back from the file as it stands.
    const std::string written = Conf();
    // Reading the file back and writing it again must give the same bytes. That shows every
    // applied entry came back from the file as the same entry.
    ReadServiceLists(*h.engine);
    WriteServiceLists(*h.engine);
    EXPECT_EQ(Conf(), written);
    // After the loop, the AutoKill and ignore lists each hold only kept@host, and the clone limits
    // hold only *@host.
    EXPECT_THAT(written, HasSubstr("C:*@host:2:3\r\nK:host:*:kept\r\nX:host:*:kept\r\n"));
}

TEST_F(ListEditorTest, IgnoresTakeTheFirst64Lines) {
    std::vector<std::string> lines;
    // 65 lines, one more than the ignore list holds.
    for (int i = 1; i <= 65; ++i) lines.push_back("u" + std::to_string(i) + "@h");
    Edit(EditedList::ServicesIgnores, lines);
    const ServiceLists& lists = h.engine->lists;
    // Lines beyond 64 are dropped: u1 to u64 land at positions 1 to 64, and u65 reaches neither
    // the list nor the file.
    ASSERT_EQ(lists.IgnoreCount, 64);
    EXPECT_EQ(lists.IgnoreList[64].UserMask, "u64");
    EXPECT_EQ(lists.AutoKillCount, 1);
    EXPECT_THAT(Conf(), HasSubstr("X:h:*:u1\r\n"));
    EXPECT_THAT(Conf(), ::testing::Not(HasSubstr("u65")));
}

TEST_F(ListEditorTest, AnEmptyTextEmptiesTheList) {
    // No lines at all sets the count to 0, and reopening the editor then shows nothing.
    Edit(EditedList::ServicesIgnores, {});
    EXPECT_EQ(h.engine->lists.IgnoreCount, 0);
    EXPECT_THAT(OpenListEditor(*h.engine, EditedList::ServicesIgnores), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing
