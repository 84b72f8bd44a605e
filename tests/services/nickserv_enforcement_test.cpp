// Nick enforcement: the countdown driven by the link tick.
#include "nickserv_fixture.h"

#include "engine/connection.h"
#include "services/nick/enforcement.h"

using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Before each test Joe registers and quits, and then an impostor with user imp takes the nick, so
// each test can set the counter by hand.
class NickEnforcement : public NickServTest {
protected:
    // Registers Joe and puts an impostor on the nick.
    void SetUp() override {
        Register("Joe", "secret1", "home.example.com");
        h.feed(":Joe QUIT :bye");
        Connect("Joe", "imp", "imp.example.net");
    }
    // Runs n ticks; returns the lines of each tick.
    std::vector<std::vector<std::string>> Ticks(int n) {
        std::vector<std::vector<std::string>> lines;
        for (int i = 0; i < n; ++i) {
            // Pending lines are dropped first, so each entry holds only what that one tick sent.
            h.take();
            // The enforcement step is called directly here; RunsFromTheLinkTick checks that
            // OnLinkTick reaches it.
            NickEnforcementTick(*h.engine, h.engine->link);
            lines.push_back(h.take());
        }
        return lines;
    }
};

const std::string kOwned =
    "This nickname is owned by someone else. Please choose another by typing /nick <new nickname here>";

TEST_F(NickEnforcement, KillCountdownWarnsKillsHoldsAndReleases) {
    Rec("Joe").KillEnforce = 1;
    Rec("Joe").EnforceCounter = kEnforceKillStart;
    const auto ticks = Ticks(36);
    // The messages count ticks from 1, so vector index i is tick i + 1.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_THAT(ticks[i], IsEmpty()) << "tick " << i + 1;
    // Tick 4 warns with 40 seconds left and tick 8 with 20 plus a 433 numeric, so each four ticks
    // take 20 seconds off the stated time.
    EXPECT_EQ(ticks[3], Notices("Joe", {kOwned, "You have 40 seconds to comply before services "
                                                "disconnect you."}));
    EXPECT_EQ(ticks[7],
              (std::vector<std::string>{
                  Notice("Joe", kOwned),
                  Notice("Joe", "You have 20 seconds to comply before services disconnect you."),
                  ":services.kestrune.net 433 Joe :The nickname you are using is registered to "
                  "someone else. It is strongly advised you change nicknames in the next twenty "
                  "seconds to avoid being disconnected."}));
    // On tick 12 the impostor is killed, and an enforcer with mode +i is introduced under the
    // nick.
    EXPECT_EQ(ticks[11],
              (std::vector<std::string>{
                  ":services.kestrune.net KILL Joe :services.kestrune.net (NickServ Enforcement)",
                  "NICK Joe 1 1 enforcer services.kestrune.net services.kestrune.net :NickServ "
                  "enforcement",
                  ":Joe MODE Joe +i"}));
    // FindOnline gives 0 after the kill, while in IdentifyStopsTheCountdown it gives a nonzero
    // index for the user still on the nick.
    EXPECT_EQ(h.engine->users.FindOnline("Joe"), 0u);
    for (int i = 12; i < 35; ++i) EXPECT_THAT(ticks[i], IsEmpty()) << "tick " << i + 1;
    // The enforcer holds the nick through tick 35 and quits on tick 36, 24 ticks after the kill,
    // leaving the counter at 0.
    EXPECT_EQ(ticks[35], (std::vector<std::string>{
                             ":Joe QUIT :*******ATTENTION: The services coder is insane..enasni si "
                             "redoc secivres ehT :NOITNETTA*******"}));
    EXPECT_EQ(Rec("Joe").EnforceCounter, 0);
    // With the counter at 0, later ticks send nothing.
    EXPECT_THAT(Ticks(30), ::testing::Each(IsEmpty()));
}

TEST_F(NickEnforcement, IdentifyStopsTheCountdown) {
    Rec("Joe").EnforceCounter = kEnforceKillStart;
    Ticks(6);
    // Identifying after six ticks, past the 40-second warning but before the 20-second one, clears
    // the counter.
    Say("Joe", "identify secret1");
    EXPECT_EQ(Rec("Joe").EnforceCounter, 0);
    EXPECT_THAT(Ticks(40), ::testing::Each(IsEmpty()));
    // The user is still online 40 ticks later, well past the tick at which the kill would have
    // come.
    EXPECT_NE(h.engine->users.FindOnline("Joe"), 0u);
}

TEST_F(NickEnforcement, ReminderCycleEveryFourTicks) {
    Rec("Joe").EnforceCounter = kEnforceReminderStart;
    const auto ticks = Ticks(12);
    const auto reminder = Notices("Joe", {kOwned, "If this is your nick, type /msg: NickServ "
                                                  "IDENTIFY <password>"});
    for (int i = 0; i < 12; ++i) {
        // Reminders fall on ticks 4, 8 and 12, where i % 4 is 3.
        if (i % 4 == 3) {
            EXPECT_EQ(ticks[i], reminder) << "tick " << i + 1;
        } else {
            EXPECT_THAT(ticks[i], IsEmpty()) << "tick " << i + 1;
        }
    }
    // After three cycles the counter is back at its start value, so the reminder cycle repeats
    // rather than running out.
    EXPECT_EQ(Rec("Joe").EnforceCounter, kEnforceReminderStart);
}

TEST_F(NickEnforcement, BanishedNickGetsItsOwnReminder) {
    // With the password cleared, the fourth tick's reminder becomes the notice that nobody may use
    // the nick.
    Rec("Joe").Password = "";
    Rec("Joe").EnforceCounter = kEnforceReminderStart;
    const auto ticks = Ticks(4);
    EXPECT_EQ(ticks[3], Notices("Joe", {"This nickname is NOT allowed to be used by anyone.  Please "
                                        "change your nick by typing /nick <new nickname>."}));
}

TEST_F(NickEnforcement, NicksAreTakenInIndexOrder) {
    Register("Ann", "annpw");
    h.feed(":Ann QUIT :bye");
    // Ann is registered second and is offline; with both counters at 4, each nick gets the two
    // lines of the 40-second warning in one tick.
    Rec("Ann").EnforceCounter = 4;
    Rec("Joe").EnforceCounter = 4;
    const auto ticks = Ticks(1);
    ASSERT_EQ(ticks[0].size(), 4u);
    // Joe's lines come first, and Ann's start at position 2.
    EXPECT_EQ(ticks[0][0], Notice("Joe", kOwned));
    EXPECT_EQ(ticks[0][2], Notice("Ann", kOwned));
}

TEST_F(NickEnforcement, RunsFromTheLinkTick) {
    Rec("Joe").EnforceCounter = 4;
    h.take();
    // OnLinkTick runs the same step, so a counter of 4 gives the fourth-tick warning at once.
    OnLinkTick(*h.engine);
    EXPECT_EQ(h.take(), Notices("Joe", {kOwned, "You have 40 seconds to comply before services "
                                                "disconnect you."}));
}


// The whole path: an impostor connects with a kill-enforced nick, is warned
// by the link tick, killed on the 12th tick and the nick held by an enforcer.
TEST(NickEnforcementLink, ImpostorIsWarnedKilledAndHeld) {
    Harness h;
    h.introduce("Joe", "joe", "home.example.com");
    h.feed(":Joe PRIVMSG NickServ :register secret1");
    // Turning kill enforcement on through NickServ makes the impostor's connect start the kill
    // countdown.
    h.feed(":Joe PRIVMSG NickServ :set kill on");
    h.feed(":Joe QUIT :bye");
    h.introduce("Joe", "imp", "imp.example.net");
    h.take();
    std::vector<std::string> seen;
    for (int tick = 1; tick <= 12; ++tick) {
        OnLinkTick(*h.engine);
        // Each line is prefixed with its tick number, so the checks below can tell when it was
        // sent.
        for (const std::string& line : h.take()) seen.push_back(std::to_string(tick) + " " + line);
    }
    EXPECT_THAT(seen, ::testing::Contains(
                          "4 :NickServ NOTICE Joe :You have 40 seconds to comply before services "
                          "disconnect you."));
    EXPECT_THAT(seen, ::testing::Contains(::testing::StartsWith("8 :services.kestrune.net 433 Joe :")));
    EXPECT_THAT(seen, ::testing::Contains(
                          "12 :services.kestrune.net KILL Joe :services.kestrune.net (NickServ "
                          "Enforcement)"));
    EXPECT_THAT(seen, ::testing::Contains("12 NICK Joe 1 1 enforcer services.kestrune.net "
                                          "services.kestrune.net :NickServ enforcement"));
    EXPECT_EQ(h.engine->users.FindOnline("Joe"), 0u);
}

// Without kill enforcement a user connecting with the nick is reminded every
// fourth tick; one changing to the nick later gets only the first notices.
TEST(NickEnforcementLink, RemindersOnlyAfterConnectingWithTheNick) {
    Harness h;
    h.introduce("Joe", "joe", "home.example.com");
    h.feed(":Joe PRIVMSG NickServ :register secret1");
    h.feed(":Joe QUIT :bye");
    h.introduce("Joe", "imp", "imp.example.net");
    h.take();
    int reminders = 0;
    for (int tick = 1; tick <= 12; ++tick) {
        OnLinkTick(*h.engine);
        for (const std::string& line : h.take())
            if (line.find("type /msg: NickServ IDENTIFY") != std::string::npos) ++reminders;
    }
    // Twelve ticks after connecting give reminders on ticks 4, 8 and 12.
    EXPECT_EQ(reminders, 3);

    h.feed(":Joe NICK Other");
    // With kill enforcement off, leaving the nick and taking it back by NICK leaves its counter at
    // 0, as NickChangeToARegisteredNick shows.
    h.feed(":Other NICK Joe");
    h.take();
    for (int tick = 1; tick <= 12; ++tick) OnLinkTick(*h.engine);
    // The lines of all twelve ticks are collected together, and none of them is a NickServ notice.
    EXPECT_THAT(h.take(), ::testing::Not(::testing::Contains(::testing::HasSubstr("NickServ NOTICE"))));
}

}  // namespace
}  // namespace kestrune::testing
