// OperServ AUTOKILL, AKILL, RAKILL, IGNORE, UNIGNORE and JUPE, the timed
// AutoKill expiry run from the link tick, and list changes while
// services.conf may not be written.
#include <filesystem>

#include "engine/connection.h"
#include "engine/persistence.h"
#include "operserv_fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace kestrune::testing {
namespace {

// Prefix of every line that services send as the server. The tests build their expected AKILL,
// RAKILL and KILL lines from it.
constexpr const char* kServer = ":services.kestrune.net";

// Adds helpers that read and seed the AutoKill list directly, with no command, no announcement and
// no write to services.conf.
class OperServLists : public OperServTest {
protected:
    // Appends by pre-incrementing AutoKillCount, so positions are 1-based: with an empty list the
    // first entry lands at index 1. It checks no capacity, which lets tests fill the list to 64
    // before the command sees it. A minutes value of -1 is the permanent form that the tests read
    // back.
    void AddAutoKill(std::string_view user, std::string_view host, std::int32_t minutes) {
        AutoKillEntry& entry = lists().AutoKillList[++lists().AutoKillCount];
        entry.UserMask = user;
        entry.HostMask = host;
        entry.MinutesLeft = minutes;
    }
    // Formats position p (1-based, unchecked) as user@host and the minutes left, e.g.
    // "joe@*.bad.net -1" for a permanent entry or "guest@dial@up 30" for a timed one.
    std::string AutoKillAt(std::size_t p) {
        const AutoKillEntry& entry = lists().AutoKillList[p];
        return entry.UserMask.str() + "@" + entry.HostMask.str() + " " +
               std::to_string(entry.MinutesLeft);
    }
    // One expiry pass: the link tick runs it every 12th tick. Only the lines
    // of the pass are returned.
    std::vector<std::string> ExpiryPass() {
        // Twelve ticks make exactly one expiry pass. Output gathered before the call is included
        // by take(), so callers clear it first with h.take().
        for (int i = 0; i < 12; ++i) OnLinkTick(*h.engine);
        std::vector<std::string> lines;
        for (const std::string& line : h.take()) {
            // Keeps only removal and announcement lines and drops any other traffic the ticks
            // produced.
            if (line.find("RAKILL") != std::string::npos || line.find("GNOTICE") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(OperServLists, AkillAddsAnnouncesAndRewritesTheFile) {
    // Level 2 may add permanent entries, unlike level 1 in the next test.
    Level(2);
    EXPECT_THAT(Ask("akill joe@*.bad.net"),
                ElementsAre(std::string(kServer) + " AKILL *.bad.net joe",
                            Gnotice("OP added autokill joe@*.bad.net")));
    // The command word and the TIME keyword are accepted in capitals. The mask splits at its first
    // '@', giving user "guest" and host "dial@up", and the AKILL line puts the host before the
    // user.
    EXPECT_THAT(Ask("AUTOKILL guest@dial@up TIME 30"),
                ElementsAre(std::string(kServer) + " AKILL dial@up guest",
                            Gnotice("OP added autokill guest@dial@up timed 30 minutes")));
    // An untimed add is stored as -1.
    EXPECT_EQ(AutoKillAt(1), "joe@*.bad.net -1");
    EXPECT_EQ(AutoKillAt(2), "guest@dial@up 30");
    // Each entry is written as K:host:*:user with CRLF, in list order.
    EXPECT_THAT(conf(), HasSubstr("K:*.bad.net:*:joe\r\nK:dial@up:*:guest\r\n"));
    EXPECT_THAT(Ask("autokill List"),
                ElementsAre(Reply("List of AutoKills:"), Reply("1 : joe@*.bad.net"),
                            Reply("2 : guest@dial@up"), Reply("End of list.")));
    // A matching user who connects next is killed.
    EXPECT_THAT(h.introduce("joe2", "joe", "x.bad.net"),
                ElementsAre(std::string(kServer) + " AKILL *.bad.net joe",
                            std::string(kServer) + " KILL JOE2 :User banned from network"));
}

TEST_F(OperServLists, ServicesOperatorsAddTimedAkillsOfThreeHoursAtMost) {
    Level(1);
    // Level 1 is a Services Operator, limited to timed entries of at most 180 minutes.
    const std::string refusal = Reply("You must add timed akills 180 minutes or shorter, because "
                                      "you are only a Services Operator.");
    struct Case { const char* text; bool added; };
    // The 180 boundary is accepted and 181 is refused. No time, a time of "abc", and a keyword
    // other than "time" all count as permanent, so they are refused too.
    const Case cases[] = {
        {"akill a@x time 180", true}, {"akill b@x time 181", false},
        {"akill c@x", false},         {"akill d@x time abc", false},
        {"akill e@x minutes 5", false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Ask(c.text);
        if (c.added) {
            // Host x comes first in the AKILL line, so this substring matches whatever the user
            // part was.
            EXPECT_THAT(lines, Contains(HasSubstr("AKILL x "))) << c.text;
        } else {
            EXPECT_THAT(lines, ElementsAre(refusal)) << c.text;
        }
    }
    // Only a@x got in; every refusal left the list untouched.
    EXPECT_EQ(lists().AutoKillCount, 1);
    Level(2);
    // At level 2 the same "time abc" is taken as no time, giving a permanent entry rather than the
    // syntax refusal the next test shows for other bad values.
    EXPECT_THAT(Ask("akill d@x time abc"), Contains(Gnotice("OP added autokill d@x")));
    // Position 2, because a@x holds position 1.
    EXPECT_EQ(AutoKillAt(2), "d@x -1");
}

TEST_F(OperServLists, ATimeThatIsNoWholeNumberWithin32BitsIsRefusedBeforeAnythingHappens) {
    Level(3);
    // Trailing junk, 2^32, 2^31 (one past the 32-bit signed maximum), a 20-digit number and a
    // decimal are each refused with the usage text.
    for (const char* time : {"5x", "4294967296", "2147483648", "99999999999999999999", "1.5"}) {
        EXPECT_THAT(Ask(std::string("akill joe@x time ") + time),
                    ElementsAre(Reply("Invalid syntax."),
                                Reply("Usage: AKILL <user@host> [time <minutes>]")))
            << time;
    }
    EXPECT_EQ(lists().AutoKillCount, 0);
    // The refusal comes before the file write, so services.conf is never created.
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.conf")));
    // 2147483647, the 32-bit signed maximum, is the largest time accepted.
    EXPECT_THAT(Ask("akill joe@x time 2147483647"), Contains(HasSubstr("timed 2147483647 minutes")));
}

TEST_F(OperServLists, AkillRefusals) {
    Level(3);
    // A mask with no '@' is refused before any list change.
    EXPECT_THAT(Ask("akill nobody"), ElementsAre(Reply("You must use an address, like flooder@*.example.net")));
    // The '-' removal form is also checked for an address, so "-list" is not read as LIST.
    EXPECT_THAT(Ask("autokill -list"), ElementsAre(Reply("You must use an address, like flooder@*.example.net")));
    while (lists().AutoKillCount < 64) AddAutoKill("u", "h", -1);
    // The list holds at most 64 entries; an add at 64 is refused.
    EXPECT_THAT(Ask("akill joe@x"), ElementsAre(Reply("The AKILL list is already full.")));
    EXPECT_EQ(lists().AutoKillCount, 64);
}

// services.conf parts its fields at ':' and skips a line with an empty one:
// such an entry would come back after the next start as another, or not at
// all, so it is refused before the server hears of it.
TEST_F(OperServLists, MasksAndServerNamesTheFileCannotGiveBackAreRefused) {
    Level(3);
    const std::string mask = Reply("That mask cannot be kept: neither its user nor its host part "
                                   "may be empty or hold a ':'.  Nothing was changed.");
    // The cases cover a ':' in the user or host, an empty user and an empty host, for plain and
    // timed AKILL and for IGNORE.
    for (const char* text : {"akill *@flood.example:Alice", "akill a:b@host", "akill @host",
                             "akill user@", "autokill *@h:st time 5", "ignore *@ho:st",
                             "ignore @host", "ignore user@", "ignore a:b@host"}) {
        EXPECT_THAT(Ask(text), ElementsAre(mask)) << text;
    }
    // Jupe names get the same ':' check, with a message of their own.
    EXPECT_THAT(Ask("jupe bad:name.net reason"),
                ElementsAre(Reply("That server name cannot be kept: it may not hold a ':'.  Nothing "
                                  "was changed.")));
    EXPECT_EQ(lists().AutoKillCount, 0);
    EXPECT_EQ(lists().IgnoreCount, 0);
    EXPECT_EQ(lists().JupeCount, 0);
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.conf")));

    // What may be kept reads back from the file as it was added: a reason
    // may hold a ':' anywhere, and masks may hold any other byte.
    Ask("akill *@flood.exam\t");
    // A '~' in the user part is kept as typed.
    Ask("ignore ~u@a.b");
    // A reason with leading, inner and trailing colons is kept whole.
    Ask("jupe odd.net :reason: with colons:");
    const std::string written = conf();
    // Reloads the lists from the file just written, replacing what is in memory.
    ReadServiceLists(*h.engine);
    // The trailing tab survives the round trip.
    EXPECT_EQ(AutoKillAt(1), "*@flood.exam\t -1");
    EXPECT_EQ(lists().JupeList[1].Reason, ":reason: with colons:");
    WriteServiceLists(*h.engine);
    // Writing the reloaded lists reproduces the file byte for byte.
    EXPECT_EQ(conf(), written);
}

TEST_F(OperServLists, RakillAndTheDash) {
    Level(2);
    Ask("akill -joe@example.net");  // AKILL takes the dash as part of the user mask
    EXPECT_EQ(AutoKillAt(1), "-joe@example.net -1");
    // Two more entries that differ only in the case of the host; the dashed entry stays at
    // position 1.
    AddAutoKill("joe", "example.net", -1);
    AddAutoKill("joe", "EXAMPLE.net", 5);
    // Position 2 is removed with RAKILL and a GNOTICE. The list is rewritten to the file, and the
    // entry from position 3 moves into position 2.
    EXPECT_THAT(Ask("autokill -joe@example.net"),
                ElementsAre(std::string(kServer) + " RAKILL example.net joe",
                            Gnotice("OP removed autokill joe@example.net")));
    // The last entry took the freed place.
    EXPECT_EQ(lists().AutoKillCount, 2);
    EXPECT_EQ(AutoKillAt(2), "joe@EXAMPLE.net 5");
    // The removal reached services.conf.
    EXPECT_THAT(conf(), Not(HasSubstr("K:example.net:*:joe\r\n")));
    EXPECT_THAT(Ask("rakill joe@example.net"), ElementsAre(Reply("Entry not found.")));
    EXPECT_THAT(Ask("rakill joe"), ElementsAre(Reply("You must use an address, like flooder@*.example.net")));
}

TEST_F(OperServLists, ServicesOperatorsRemoveTimedAkillsOnly) {
    Level(1);
    AddAutoKill("perm", "x", -1);
    AddAutoKill("timed", "x", 10);
    // A level-1 caller cannot remove a permanent (-1) entry.
    EXPECT_THAT(Ask("rakill perm@x"), ElementsAre(Reply("Services Operators may only remove timed akills.")));
    // The timed entry (10 minutes) is removed at this level.
    EXPECT_THAT(Ask("rakill timed@x"), Contains(std::string(kServer) + " RAKILL x timed"));
    EXPECT_EQ(lists().AutoKillCount, 1);
}

TEST_F(OperServLists, TimedAutoKillsRunOutAtTheLinkTicksExpiryPass) {
    AddAutoKill("perm", "a", -1);
    AddAutoKill("two", "b", 2);
    AddAutoKill("one", "c", 1);
    AddAutoKill("zero", "d", 0);  // a position the file filled
    // Clears the output of the setup so the pass's lines stand alone.
    h.take();
    // Each pass takes one minute off every timed entry, and an entry that reaches 0 is removed.
    // "one" goes from 1 to 0 and is removed; "two" goes from 2 to 1; "zero" goes from 0 to -1 and
    // becomes permanent.
    EXPECT_THAT(ExpiryPass(), ElementsAre(std::string(kServer) + " RAKILL c one",
                                          Gnotice("Removed timed autokill one@c")));
    // Four entries became three: "zero", the last, filled the place "one" left.
    ASSERT_EQ(lists().AutoKillCount, 3);
    EXPECT_EQ(AutoKillAt(1), "perm@a -1");
    EXPECT_EQ(AutoKillAt(2), "two@b 1");
    EXPECT_EQ(AutoKillAt(3), "zero@d -1");  // permanent from now on
    // The second pass takes "two" from 1 to 0.
    EXPECT_THAT(ExpiryPass(), ElementsAre(std::string(kServer) + " RAKILL b two",
                                          Gnotice("Removed timed autokill two@b")));
    EXPECT_EQ(lists().AutoKillCount, 2);
    // Only permanent entries remain, so the third pass produces nothing.
    EXPECT_THAT(ExpiryPass(), IsEmpty());
    // The pass does not rewrite services.conf.
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.conf")));
}

TEST_F(OperServLists, TwoAutoKillsRunningOutInOnePassAreBothRemoved) {
    AddAutoKill("first", "a", 1);
    AddAutoKill("stays", "b", 9);
    // Worked order: "first" goes from 1 to 0 and is removed, "last" moves into position 1 and also
    // goes from 1 to 0, and "stays" goes from 9 to 8.
    AddAutoKill("last", "c", 1);
    h.take();
    // "last" moves into the first place and is examined there.
    EXPECT_THAT(ExpiryPass(), ElementsAre(std::string(kServer) + " RAKILL a first",
                                          Gnotice("Removed timed autokill first@a"),
                                          std::string(kServer) + " RAKILL c last",
                                          Gnotice("Removed timed autokill last@c")));
    ASSERT_EQ(lists().AutoKillCount, 1);
    EXPECT_EQ(AutoKillAt(1), "stays@b 8");
}

TEST_F(OperServLists, TheExpiryPassWaitsForTheLink) {
    AddAutoKill("one", "c", 1);
    // With the link down, the ticks run no expiry pass and the entry with one minute left stays.
    h.socket.SetConnected(false);
    ExpiryPass();
    EXPECT_EQ(lists().AutoKillCount, 1);
}

TEST_F(OperServLists, Ignores) {
    Level(2);
    // Adding an ignore sends nothing to the server, only a GNOTICE.
    EXPECT_THAT(Ask("ignore bot@*.spam.net"), ElementsAre(Gnotice("OP added ignore bot@*.spam.net")));
    EXPECT_THAT(Ask("IGNORE two@x"), ElementsAre(Gnotice("OP added ignore two@x")));
    // Ignores are written as X:host:*:user lines, in list order.
    EXPECT_THAT(conf(), HasSubstr("X:*.spam.net:*:bot\r\nX:x:*:two\r\n"));
    EXPECT_THAT(Ask("ignore LIST"), ElementsAre(Reply("List of Services Ignores:"), Reply("1 : bot@*.spam.net"),
                                                Reply("2 : two@x"), Reply("End of list.")));
    // A user who connects now is ignored.
    h.introduce("bot1", "bot", "a.spam.net");
    // A ServicesAccess of -1 is how an ignored user is marked.
    EXPECT_EQ(h.user("bot1").ServicesAccess, -1);

    // UNIGNORE does not rewrite the file; the next rewrite takes the removal along.
    const std::string before = conf();
    // UNIGNORE removes from memory only, so the file keeps the entry until the next write.
    EXPECT_THAT(Ask("unignore bot@*.spam.net"), ElementsAre(Gnotice("OP removed ignore bot@*.spam.net")));
    EXPECT_EQ(conf(), before);
    // "ignore -" is the other removal form, and it does reach the file.
    EXPECT_THAT(Ask("ignore -two@x"), ElementsAre(Gnotice("OP removed ignore two@x")));
    EXPECT_EQ(lists().IgnoreCount, 0);
    // Both ignores are already gone, so this finds nothing.
    EXPECT_THAT(Ask("unignore two@X"), ElementsAre(Reply("Entry not found.")));
    EXPECT_THAT(Ask("ignore nobody"), ElementsAre(Reply("You must use an address, like flooder@*.example.net")));
    while (lists().IgnoreCount < 64) Ask("ignore u@h");
    // Like AutoKills, ignores stop at 64 entries.
    EXPECT_THAT(Ask("ignore joe@x"), ElementsAre(Reply("The ignore list is already full.")));
}

TEST_F(OperServLists, Jupes) {
    Level(2);
    // The first word is the server name and the rest is the reason. The server is squit and then
    // introduced with hop count 1 and the reason prefixed "Juped: ".
    EXPECT_THAT(Ask("jupe Evil.Net abuse: spam"),
                ElementsAre(std::string(kServer) + " SQUIT Evil.Net :Juped server.",
                            std::string(kServer) + " SERVER Evil.Net 1 :Juped: abuse: spam",
                            Gnotice("OP added jupe Evil.Net"), Reply("Added jupe Evil.Net (abuse: spam)")));
    // With no reason, the parentheses are left empty.
    EXPECT_THAT(Ask("jupe bare.net"), Contains(Reply("Added jupe bare.net ()")));
    // Written as J:name:reason, where a missing reason leaves an empty last field.
    EXPECT_THAT(conf(), HasSubstr("J:Evil.Net:abuse: spam\r\nJ:bare.net:\r\n"));
    EXPECT_THAT(Ask("jupe list"), ElementsAre(Reply("List of Server Jupes:"),
                                              Reply("  Evil.Net - Reason: abuse: spam"),
                                              Reply("  bare.net - Reason: "), Reply("End of LIST.")));
    // "evil.NET" finds Evil.Net, so jupe removal ignores case; the SQUIT and the messages use the
    // spelling as typed.
    EXPECT_THAT(Ask("jupe -evil.NET"),
                ElementsAre(std::string(kServer) + " SQUIT evil.NET :No longer juped.",
                            Gnotice("OP removed jupe evil.NET"), Reply("Removed jupe evil.NET")));
    EXPECT_THAT(conf(), Not(HasSubstr("Evil")));
    // Already removed, so the jupe is reported as unknown.
    EXPECT_THAT(Ask("jupe -evil.net"), ElementsAre(Reply("No such jupe: evil.net")));
    // With no server name, the usage text is sent.
    EXPECT_THAT(Ask("jupe"), ElementsAre(Reply("Invalid syntax."), Reply("Usage: JUPE [-]<server> [<reason>]")));
}

TEST_F(OperServLists, AFullJupeListRefusesBeforeTheServerHearsOfIt) {
    Level(2);
    // Fills all 128 jupe places directly, bypassing the command.
    for (int i = 0; i < 128; ++i) {
        JupeEntry& entry = lists().JupeList[++lists().JupeCount];
        entry.ServerName = "j" + std::to_string(i) + ".net";
    }
    // A full list is refused before any SQUIT or SERVER line is sent.
    EXPECT_THAT(Ask("jupe one.more.net"), ElementsAre(Reply("The jupe list is already full.")));
    EXPECT_EQ(lists().JupeCount, 128);
    // Removal still works on a full list.
    EXPECT_THAT(Ask("jupe -j5.net"), Contains(Reply("Removed jupe j5.net")));
    EXPECT_EQ(lists().JupeCount, 127);
}

TEST_F(OperServLists, NoListChangeWhileServicesConfMayNotBeWritten) {
    Level(3);
    AddAutoKill("old", "x", 5);
    IgnoreEntry& ignore = lists().IgnoreList[++lists().IgnoreCount];
    ignore.UserMask = "old";
    ignore.HostMask = "x";
    JupeEntry& jupe = lists().JupeList[++lists().JupeCount];
    jupe.ServerName = "old.net";
    // Marks services.conf as not fully read. Every change command must then be refused so that a
    // partial list is never written over the file.
    h.engine->serviceListsLoaded = false;
    const std::string refusal = Reply("The lists cannot be changed now: services.conf was not read "
                                      "in full, so it is not written over.  Nothing was changed.");
    // Each add and remove form of all three lists.
    for (const char* text : {"akill new@x", "autokill new@x", "rakill old@x", "autokill -old@x",
                             "ignore new@x", "ignore -old@x", "unignore old@x", "jupe new.net",
                             "jupe -old.net"}) {
        EXPECT_THAT(Ask(text), ElementsAre(refusal)) << text;
    }
    EXPECT_EQ(lists().AutoKillCount, 1);
    EXPECT_EQ(lists().IgnoreCount, 1);
    EXPECT_EQ(lists().JupeCount, 1);
    // No file was written by any of the refusals.
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.conf")));
    // Looking is fine.
    EXPECT_THAT(Ask("autokill list").front(), Reply("List of AutoKills:"));
    EXPECT_THAT(Ask("jupe list").front(), Reply("List of Server Jupes:"));
}

}  // namespace
}  // namespace kestrune::testing
