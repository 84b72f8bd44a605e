// Staff levels come into force for an IRC operator identified to the staff
// nick; user mode +a is only for Services Administrators.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/staff_authorization.h"
#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Sent to an operator whose nick carries a staff level but who is only recognised, not identified.
constexpr const char* kIdentifyFirst =
    ":OperServ NOTICE BOSS :To get your Services Operator/Admin/Root status, identify to NickServ.";

// Every test starts with BOSS registered and its owner online and recognised.
class StaffAuthorization : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered in capitals: the entry holds that spelling however the
        // introduction is recognised.
        RegisterNick(h, "BOSS");
        OwnerOnline(h, "BOSS");  // recognised by address: IdentState 1
    }
    // The lookup by "boss" finds the record registered as "BOSS".
    NickRecord& boss() { return h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "boss")]; }
    // Index of the online user; 0 when the nick is not online.
    std::size_t entry() { return h.engine->users.FindOnline("boss"); }

    Harness h;
};

TEST_F(StaffAuthorization, EachLevelIsAcknowledgedWithItsMode) {
    struct Case { int level; const char* name; const char* mode; };
    // Each level has its own name and user mode: 1 is +C, 2 is +a, 3 is +R.
    const Case cases[] = {
        {1, "Services Operator", "+C"},
        {2, "Services Administrator", "+a"},
        {3, "Services Root Administrator", "+R"},
    };
    for (const Case& c : cases) {
        boss().StaffLevel = static_cast<std::int8_t>(c.level);
        // Identified again on each pass, because each +o runs a fresh authorization.
        MarkIdentified(h, "boss");
        EXPECT_THAT(h.oper("boss"),
                    ElementsAre(std::string(":OperServ NOTICE BOSS :Authorization Acknowledged. User "
                                            "now has \002") + c.name + "\002 access.",
                                std::string(":OperServ SVSMODE BOSS ") + c.mode));
        EXPECT_EQ(h.user("boss").ServicesAccess, c.level);
    }
}

TEST_F(StaffAuthorization, OperatorRecognisedOnlyByAddressIsToldToIdentify) {
    boss().StaffLevel = 2;
    // Recognition by address alone grants nothing, though the user keeps +o.
    EXPECT_THAT(h.oper("boss"), ElementsAre(kIdentifyFirst));
    EXPECT_EQ(h.user("boss").ServicesAccess, 0);
    EXPECT_TRUE(h.user("boss").IsOper);

    // IDENTIFY runs the authorization with the identified record.
    MarkIdentified(h, "boss");
    // Takes the online index and the record index and returns the level put in force, here 2,
    // sending the acknowledgement itself.
    EXPECT_EQ(AuthorizeStaff(*h.engine, h.engine->link, entry(), FindNick(*h.engine->nicks, "boss")), 2);
    EXPECT_THAT(h.take(),
                ElementsAre(":OperServ NOTICE BOSS :Authorization Acknowledged. User now has "
                            "\002Services Administrator\002 access.",
                            ":OperServ SVSMODE BOSS +a"));
    EXPECT_EQ(h.user("boss").ServicesAccess, 2);
}

TEST_F(StaffAuthorization, IdentifiedNonOperatorGetsNothingUntilPlusO) {
    boss().StaffLevel = 3;
    MarkIdentified(h, "boss");
    // Not an operator yet, so it returns 0 and sends nothing.
    EXPECT_EQ(AuthorizeStaff(*h.engine, h.engine->link, entry(), FindNick(*h.engine->nicks, "boss")), 0);
    EXPECT_THAT(h.take(), IsEmpty());
    EXPECT_EQ(h.user("boss").ServicesAccess, 0);
    // +o later grants the stored level 3.
    EXPECT_THAT(h.oper("boss"), ElementsAre(::testing::_, ":OperServ SVSMODE BOSS +R"));
    EXPECT_EQ(h.user("boss").ServicesAccess, 3);
}

TEST_F(StaffAuthorization, NoLevelMeansNoMessage) {
    MarkIdentified(h, "boss");
    EXPECT_THAT(h.oper("boss"), IsEmpty());
    h.introduce("nobody", "n", "n.example.org");
    EXPECT_THAT(h.oper("nobody"), IsEmpty());
}

TEST_F(StaffAuthorization, PlusOUsesTheCurrentNicksRecordNotTheIdentifiedOne) {
    // Identified to boss, but now using the unregistered nick temp.
    boss().StaffLevel = 2;
    MarkIdentified(h, "boss");
    h.feed(":boss NICK temp");
    h.take();
    // Identified, but the record of the current nick temp carries no level, so +o grants nothing.
    h.user("temp").IdentState = IdentState::Identified;
    EXPECT_THAT(h.oper("temp"), IsEmpty());
    EXPECT_EQ(h.user("temp").ServicesAccess, 0);
}

TEST_F(StaffAuthorization, PlusOOnATakenStaffNickGrantsNothing) {
    // An IRC operator sits on the nick of a Services Root Administrator and
    // identifies to a nick of their own: +o must not put root's level in force.
    RegisterNick(h, "chief");
    h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "chief")].StaffLevel = 3;
    h.introduce("chief", "imp", "imp.example.net");
    // The user identifies to boss, not to chief.
    h.say("chief", "NickServ", "identify boss secret1");
    ASSERT_EQ(h.user("chief").IdentState, IdentState::Identified);
    // chief's record holds level 3, but the user is identified to another nick, so only the
    // identify notice goes out.
    EXPECT_THAT(h.oper("chief"),
                ElementsAre(::testing::EndsWith(" :To get your Services Operator/Admin/Root "
                                                "status, identify to NickServ.")));
    EXPECT_EQ(h.user("chief").ServicesAccess, 0);
}

TEST_F(StaffAuthorization, ReauthorizationStartsFromZero) {
    boss().StaffLevel = 2;
    MarkIdentified(h, "boss");
    h.oper("boss");
    ASSERT_EQ(h.user("boss").ServicesAccess, 2);
    // Losing +o keeps the level in force...
    h.feed(":boss MODE boss :-o");
    EXPECT_EQ(h.user("boss").ServicesAccess, 2);
    EXPECT_FALSE(h.user("boss").IsOper);
    // ...until the next authorization, which a demoted nick loses.
    boss().StaffLevel = 0;
    // Each authorization starts from zero, so the level now drops to 0.
    h.oper("boss");
    EXPECT_EQ(h.user("boss").ServicesAccess, 0);
}

TEST_F(StaffAuthorization, LevelsOutsideOneToThreeAreResetAndNeverGranted) {
    // Each value outside 1 to 3 is reset to 0 in the record, and the +o is silent.
    for (const int stored : {4, 127, -1, -128}) {
        boss().StaffLevel = static_cast<std::int8_t>(stored);
        MarkIdentified(h, "boss");
        EXPECT_THAT(h.oper("boss"), IsEmpty()) << stored;
        EXPECT_EQ(boss().StaffLevel, 0) << stored;
        EXPECT_EQ(h.user("boss").ServicesAccess, 0) << stored;
    }
}

TEST_F(StaffAuthorization, StaleRecordIndexesGrantNothing) {
    MarkIdentified(h, "boss");
    h.user("boss").IsOper = true;
    // A record index of 0 or 400 grants nothing.
    EXPECT_EQ(AuthorizeStaff(*h.engine, h.engine->link, entry(), 0), 0);
    EXPECT_EQ(AuthorizeStaff(*h.engine, h.engine->link, entry(), 400), 0);
    // An online index of 0 grants nothing.
    EXPECT_EQ(AuthorizeStaff(*h.engine, h.engine->link, 0, 1), 0);
    // Neither does an unknown online index with the record argument left out.
    EXPECT_EQ(AuthorizeStaff(*h.engine, h.engine->link, 99), 0);
    EXPECT_THAT(h.take(), IsEmpty());
}

// ---- user mode +a

TEST_F(StaffAuthorization, PlusAIsTakenFromAnyoneBelowAdministrator) {
    const std::vector<std::string> takenAway = {
        ":services.kestrune.net SVSMODE BOSS -a",
        ":OperServ NOTICE BOSS :You do not have Services Administrator access, either because you "
        "are not on the list or you are not identified."};
    struct Case { int level; bool identified; bool kept; };
    // Levels 0 and 1 lose +a, levels 2 and 3 keep it, and level 2 without identification loses it.
    const Case cases[] = {
        {0, true, false}, {1, true, false}, {2, true, true}, {3, true, true},
        {2, false, false},  // recognised by address only: IdentifiedNick is 0
    };
    for (const Case& c : cases) {
        boss().StaffLevel = static_cast<std::int8_t>(c.level);
        // Cleared on every case so an earlier MarkIdentified does not carry over.
        h.user("boss").IdentifiedNick = 0;
        if (c.identified) MarkIdentified(h, "boss");
        h.feed(":boss MODE boss :+a");
        EXPECT_EQ(h.take(), c.kept ? std::vector<std::string>{} : takenAway)
            << c.level << c.identified;
    }
    // Dropping +a is never answered.
    h.feed(":boss MODE boss :-a");
    EXPECT_THAT(h.take(), IsEmpty());
}

TEST_F(StaffAuthorization, PlusAFollowsTheIdentifiedNickNotTheCurrentOne) {
    RegisterNick(h, "admin");
    h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "admin")].StaffLevel = 2;
    // Identified to admin (level 2), while the current nick's record has level 0; +a follows admin
    // and is kept.
    MarkIdentified(h, "boss", "admin");
    h.feed(":boss MODE boss :+a");
    EXPECT_THAT(h.take(), IsEmpty());
    // An identified index with no record behind it loses +a, with the -a and the notice.
    h.user("boss").IdentifiedNick = 77;  // no such record
    h.feed(":boss MODE boss :+a");
    EXPECT_THAT(h.take(), ::testing::SizeIs(2));
}

}  // namespace
}  // namespace kestrune::testing
