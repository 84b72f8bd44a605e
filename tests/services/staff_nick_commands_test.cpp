// NickServ GETPASS, OVERRIDE and BANISH for services staff.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace kestrune::testing {
namespace {

// Timestamp prefix that every expected log entry in these tests starts with; each entry then ends
// with CRLF.
constexpr const char* kStamp = "[12/12/2026 14:30:05] ";

// BOSS is identified to the registered nick BOSS with ServicesAccess in force
// as given; Victim is registered with password "vpass".
class StaffNickCommands : public ::testing::Test {
protected:
    // BOSS starts with no staff level on its record. Victim's password "vpass" is what a
    // successful GETPASS must reveal.
    void SetUp() override {
        IdentifiedOwner(h, "BOSS");
        RegisterNick(h, "Victim", "vpass");
    }
    // Sets the level in force directly, without running an authorization.
    void Staff(int access) { h.user("BOSS").ServicesAccess = static_cast<std::int8_t>(access); }
    std::vector<std::string> Ask(std::string_view text) { return h.say("BOSS", "NickServ", text); }
    NickStore& store() { return *h.engine->nicks; }
    // Returns a reference into the nick table found by name, so tests can edit StaffLevel, memos
    // and enforcement in place.
    NickRecord& record(std::string_view nick) { return store().NickTable[FindNick(store(), nick)]; }

    Harness h;
};

// At each level 1 to 3, against a target of the same level, the GNOTICE goes out before the reply.
// The reply and the log use the nick as typed ("VICTIM"), the GNOTICE uses the registered
// spelling.
TEST_F(StaffNickCommands, GetpassShowsThePasswordToStaffOfEqualOrHigherLevel) {
    for (const int level : {1, 2, 3}) {
        record("victim").StaffLevel = static_cast<std::int8_t>(level);
        Staff(level);
        EXPECT_THAT(Ask("GETPASS VICTIM"),
                    ElementsAre(":OperServ GNOTICE :BOSS used getpass command on Victim",
                                ":NickServ NOTICE BOSS :The password for VICTIM is vpass"));
    }
    EXPECT_THAT(h.log(), HasSubstr(std::string(kStamp) +
                                   "BOSS!user@boss.example.org used getpass command on VICTIM\r\n"));
}

// Each case gives the caller's access, the target's level, the word typed, the exact lines
// expected and the log entry, or null for none.
TEST_F(StaffNickCommands, GetpassRefusals) {
    struct Case {
        int access; int targetLevel; const char* word;
        std::vector<std::string> lines; const char* log;
    };
    // Access 0 or -1 is refused and logged with the bare nick, while the GNOTICE carries the full
    // mask. With access 1, an unknown or empty name gets one notice and no log. Access 2 against a
    // level 3 target is refused as a superior.
    const Case cases[] = {
        {0, 0, "Victim",
         {":NickServ NOTICE BOSS :Sorry, that command is for Services Operators and above only.",
          ":OperServ GNOTICE :BOSS!user@boss.example.org failed an attempt to getpass Victim"},
         "BOSS failed an attempt to getpass Victim"},
        {-1, 0, "x",
         {":NickServ NOTICE BOSS :Sorry, that command is for Services Operators and above only.",
          ":OperServ GNOTICE :BOSS!user@boss.example.org failed an attempt to getpass x"},
         "BOSS failed an attempt to getpass x"},
        {1, 0, "nobody", {":NickServ NOTICE BOSS :Nick isn't registered."}, nullptr},
        {1, 0, "", {":NickServ NOTICE BOSS :Nick isn't registered."}, nullptr},
        {2, 3, "victim",
         {":NickServ NOTICE BOSS :You may not getpass a superior.  Shame on you.",
          ":OperServ GNOTICE :BOSS!user@boss.example.org tried to getpass a superior: victim"},
         "BOSS!user@boss.example.org failed an attempt to getpass superior victim"},
    };
    // An IRC operator, so that the services ignore mark (-1) does not keep
    // the message from NickServ.
    h.user("BOSS").IsOper = true;
    for (const Case& c : cases) {
        Staff(c.access);
        record("victim").StaffLevel = static_cast<std::int8_t>(c.targetLevel);
        // Snapshot of the log so that only the entry this case adds is compared.
        const std::string before = h.log();
        EXPECT_EQ(Ask(std::string("getpass ") + c.word), c.lines) << c.word;
        const std::string added = h.log().substr(before.size());
        if (c.log) {
            EXPECT_EQ(added, std::string(kStamp) + c.log + "\r\n");
        } else {
            EXPECT_THAT(added, IsEmpty());
        }
    }
}

// The caller has access 2 on a nick whose record has level 0, so OVERRIDE is allowed.
TEST_F(StaffNickCommands, OverrideIdentifiesTheCallerToTheCurrentNick) {
    // BOSS changes to the nick Victim, whose owner has a lower level.
    h.feed(":BOSS NICK Victim");
    // Discards the lines the nick change produced, so only OVERRIDE's replies are checked.
    h.take();
    record("victim").EnforceCounter = 5;  // a warning countdown running against the caller
    OnlineUser& caller = h.user("victim");
    caller.ServicesAccess = 2;
    caller.IdentState = IdentState::NotRecognised;
    // GLOBOPS comes first, then the notice, then +r for the now identified user.
    EXPECT_THAT(h.say("Victim", "NickServ", "override"),
                ElementsAre(":OperServ GLOBOPS :Victim!user@boss.example.org used OVERRIDE on Victim",
                            ":NickServ NOTICE Victim :You now have full access to the nick Victim",
                            ":NickServ SVSMODE Victim +r"));
    EXPECT_EQ(caller.IdentState, IdentState::Identified);
    EXPECT_EQ(caller.IdentifiedNick, FindNick(store(), "victim"));
    // Identifying clears the running enforcement countdown, so the caller is no longer warned or
    // killed.
    EXPECT_EQ(record("victim").EnforceCounter, 0);
    EXPECT_EQ(caller.ServicesAccess, 2);  // no authorization is run
    EXPECT_THAT(h.log(), HasSubstr(std::string(kStamp) +
                                   "Victim!user@boss.example.org used OVERRIDE on Victim\r\n"));
}

// The first part is refused because the owner's level 3 is above the caller's 2. The second uses a
// nick with no record. Neither writes an OVERRIDE log entry.
TEST_F(StaffNickCommands, OverrideRefusals) {
    h.feed(":BOSS NICK Victim");
    h.feed(":someone NICK unregistered");
    h.take();
    h.user("victim").ServicesAccess = 2;
    record("victim").StaffLevel = 3;
    EXPECT_THAT(h.say("Victim", "NickServ", "override"),
                ElementsAre(":NickServ NOTICE Victim :The owner of that nick has a higher Services "
                            "access than you.  You may not use OVERRIDE on it."));
    EXPECT_NE(h.user("victim").IdentState, IdentState::Identified);

    h.feed(":Victim NICK Fresh");
    h.take();
    EXPECT_THAT(h.say("Fresh", "NickServ", "override"),
                ElementsAre(":NickServ NOTICE Fresh :Your nick isn't registered."));
    EXPECT_THAT(h.log(), Not(HasSubstr("OVERRIDE")));
}

// Below level 2 both commands answer exactly as unknown commands do, naming only the first word.
TEST_F(StaffNickCommands, BanishAndOverrideAreUnknownBelowAdministrator) {
    Staff(1);
    for (const char* command : {"banish victim", "override"}) {
        // For "override" find returns npos, and substr(0, npos) keeps the whole word.
        const std::string word = std::string(command).substr(0, std::string(command).find(' '));
        EXPECT_THAT(Ask(command),
                    ElementsAre(":NickServ NOTICE BOSS :Unknown command \"" + word +
                                "\".  Try /msg NickServ help"));
    }
    // The password is unchanged, so the refused BANISH left the record alone.
    EXPECT_EQ(record("victim").Password.str(), "vpass");
}

// Banishing an unregistered name creates a record with an empty password and a fixed real name. It
// also ignores memos, is kill-enforced, forwards memos to itself and has staff level 0.
TEST_F(StaffNickCommands, BanishCreatesAnUnusableRecord) {
    Staff(2);
    EXPECT_THAT(Ask("BANISH Spammer"),
                ElementsAre(":NickServ NOTICE BOSS :The nickname Spammer is now banished.",
                            ":OperServ GLOBOPS :BOSS banished Spammer"));
    const NickRecord& banished = record("spammer");
    EXPECT_EQ(banished.Nick.str(), "Spammer");
    EXPECT_EQ(banished.Password.str(), "");
    EXPECT_EQ(banished.RealName.str(), "This nick may NOT be used.");
    EXPECT_EQ(banished.LastAddress.str(), "NickServ@services.kestrune.net");
    EXPECT_EQ(banished.IgnoreMemos, 1);
    EXPECT_EQ(banished.KillEnforce, 1);
    EXPECT_EQ(banished.MemoForward, FindNick(store(), "spammer"));
    EXPECT_EQ(banished.StaffLevel, 0);
    EXPECT_THAT(h.log(), HasSubstr(std::string(kStamp) + "BOSS!user@boss.example.org banished Spammer\r\n"));

    // Text after the nick becomes a reason appended to the real name; the extra blank typed after
    // "other" survives into it.
    Ask("banish other  flooding: again and again");
    EXPECT_EQ(record("other").RealName.str(), "This nick may NOT be used:  flooding: again and again");

    // Nobody can identify to it or send it memos.
    h.introduce("guest", "g", "g.example.org");
    // Identifying fails whatever password is given, and the reply names the record's spelling
    // "Spammer".
    EXPECT_THAT(h.say("guest", "NickServ", "identify spammer x"),
                ElementsAre(":NickServ NOTICE guest :Incorrect password for \002Spammer\002"));
    EXPECT_THAT(h.say("BOSS", "MemoServ", "send spammer hi"),
                ElementsAre(":MemoServ NOTICE BOSS :User spammer does not receive memos. Sorry."));
}

// The target's level 3 equals the caller's 3, so the banish goes ahead. The old record's memo
// leaves the pool while another nick's memo stays.
TEST_F(StaffNickCommands, BanishReplacesARegistrationWithItsMemos) {
    Staff(3);
    const std::uint16_t victim = FindNick(store(), "victim");
    ASSERT_TRUE(AddMemo(store(), victim, "x", "gone"));
    RegisterNick(h, "Last");
    ASSERT_TRUE(AddMemo(store(), FindNick(store(), "last"), "x", "kept"));
    record("victim").StaffLevel = 3;
    // The owner is online and identified to it.
    OwnerOnline(h, "Victim");
    MarkIdentified(h, "victim");
    h.take();

    EXPECT_THAT(Ask("banish VICTIM"),
                ElementsAre(":NickServ NOTICE BOSS :The nickname VICTIM is now banished.",
                            ":OperServ GLOBOPS :BOSS banished VICTIM"));
    const NickRecord& banished = record("victim");
    // The new record takes the spelling typed in the command.
    EXPECT_EQ(banished.Nick.str(), "VICTIM");
    EXPECT_EQ(banished.MemoCount, 0);
    EXPECT_EQ(banished.StaffLevel, 0);
    EXPECT_EQ(store().MemoPoolCount, 1);
    EXPECT_EQ(store().MemoText[record("last").MemoSlots[1]].str(), "kept");
    // The former owner's identification does not carry over to the new record.
    EXPECT_NE(h.user("victim").IdentifiedNick, FindNick(store(), "victim"));
}

// With the target's level above the caller's, the record keeps its index, password and memo, and
// nothing is logged.
TEST_F(StaffNickCommands, BanishOfASuperiorsNickIsRefusedAndKeepsIt) {
    Staff(2);
    const std::uint16_t victim = FindNick(store(), "victim");
    ASSERT_TRUE(AddMemo(store(), victim, "x", "kept"));
    record("victim").StaffLevel = 3;
    EXPECT_THAT(Ask("banish victim"),
                ElementsAre(":NickServ NOTICE BOSS :The owner of that nick has a higher Services "
                            "access than you.  You may not use BANISH on it."));
    EXPECT_EQ(FindNick(store(), "victim"), victim);
    EXPECT_EQ(record("victim").Password.str(), "vpass");
    EXPECT_EQ(record("victim").MemoCount, 1);
    EXPECT_THAT(h.log(), Not(HasSubstr("banished")));
    // An equal level may be banished.
    record("victim").StaffLevel = 2;
    // Only a strictly higher level blocks BANISH.
    EXPECT_THAT(Ask("banish victim")[0], HasSubstr("is now banished."));
}

// Bare BANISH answers with two lines, syntax error then usage. The table is then filled to
// kMaxNicks.
TEST_F(StaffNickCommands, BanishSyntaxAndFullTable) {
    Staff(2);
    EXPECT_THAT(Ask("banish"),
                ElementsAre(":NickServ NOTICE BOSS :Invalid syntax.",
                            ":NickServ NOTICE BOSS :USAGE: BANISH <nickname> [reason]"));
    while (store().NickCount < kMaxNicks) RegisterNick(h, "n" + std::to_string(store().NickCount));
    EXPECT_THAT(Ask("banish newcomer"),
                ElementsAre(":NickServ NOTICE BOSS :The nick table is full: newcomer could not be banished."));
    // FindNick returns 0 when no record exists, showing that nothing was created.
    EXPECT_EQ(FindNick(store(), "newcomer"), 0);
    // A registered name frees its own slot first.
    EXPECT_THAT(Ask("banish victim"),
                ElementsAre(":NickServ NOTICE BOSS :The nickname victim is now banished.",
                            ":OperServ GLOBOPS :BOSS banished victim"));
    // Replacing a registered name at full capacity leaves the count unchanged.
    EXPECT_EQ(store().NickCount, kMaxNicks);
}

}  // namespace
}  // namespace kestrune::testing
