// NickServ GHOST, RECOVER and RELEASE.
#include "nickserv_fixture.h"

namespace kestrune::testing {
namespace {

// After SetUp the registered nick Joe is held by a newly connected client (user imp, host
// imp.example.net), while the owner who registered it is online as JoeAway; every test speaks as
// JoeAway.
class NickServRecovery : public NickServTest {
protected:
    void SetUp() override {
        Register("Joe", "Secret1");
        // Renaming first frees the nick Joe so that Connect can put a second client on it.
        h.feed(":Joe NICK JoeAway");
        Connect("Joe", "imp", "imp.example.net");
    }
};

TEST_F(NickServRecovery, RefusesBadRequests) {
    // Each case pairs a command with the notice texts JoeAway should receive, in order.
    struct Case { const char* command; std::vector<std::string> texts; };
    // Nick lookup ignores case but passwords do not: "joe" finds Joe, while "secret1" fails
    // against "Secret1". The refusal quotes the nick as typed, and a nick that is online but
    // unregistered (joeaway) counts as no such nickname.
    const Case cases[] = {
        {"ghost Joe", {"Invalid syntax.", "Usage: GHOST <nick> <password>"}},
        {"Recover", {"Invalid syntax.", "Usage: RECOVER <nick> <password>"}},
        {"release Joe", {"Invalid syntax.", "Usage: RELEASE <nick> <password>"}},
        {"ghost Nobody pw", {"No such nickname as Nobody"}},
        {"RECOVER joe secret1",
         {"Incorrect password for \002joe\002", "/msg NickServ recover <nick> <password>"}},
        {"ghost joeaway Secret1", {"No such nickname as joeaway"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& text : c.texts) expected.push_back(Notice("JoeAway", text));
        // The command is streamed into the failure message so a failing case names itself.
        EXPECT_EQ(Say("JoeAway", c.command), expected) << c.command;
    }
    // None of the refusals touched the holder; FindOnline returns 0 only when no one is on the
    // nick.
    EXPECT_NE(h.engine->users.FindOnline("Joe"), 0u);
}

TEST_F(NickServRecovery, GhostKillsTheHolder) {
    // A nonzero counter shows below that a successful GHOST resets it to 0.
    Rec("Joe").EnforceCounter = 7;
    // The KILL targets the nick as typed ("joe") and names in its reason the user who asked.
    EXPECT_EQ(Say("JoeAway", "ghost joe Secret1"),
              (std::vector<std::string>{
                  ":NickServ KILL joe :services.kestrune.net[127.0.0.1]!services.kestrune.net!"
                  "NickServ (ghost command used by JoeAway)",
                  Notice("JoeAway", "Your ghost has been killed.")}));
    EXPECT_EQ(h.engine->users.FindOnline("Joe"), 0u);
    EXPECT_EQ(Rec("Joe").EnforceCounter, 0);
    // Nobody holds it now.
    EXPECT_EQ(Say("JoeAway", "ghost Joe Secret1"),
              Notices("JoeAway", {"That user is not online now."}));
}

TEST_F(NickServRecovery, OwnNickIsNotKilled) {
    // Once the holder quits, the owner takes Joe back, so GHOST now names the caller's own nick,
    // matched ignoring case (JOE).
    h.feed(":Joe QUIT :gone");
    h.feed(":JoeAway NICK Joe");
    EXPECT_EQ(Say("Joe", "ghost JOE Secret1"),
              Notices("Joe", {"Oh sure, just kill yourself... /quit works lovely, ya know."}));
    // The refusal leaves the caller online.
    EXPECT_NE(h.engine->users.FindOnline("Joe"), 0u);
}

TEST_F(NickServRecovery, RecoverHoldsTheNickUntilRelease) {
    // RECOVER kills the holder, introduces an enforcer client under the nick, makes it invisible
    // with +i, and tells the owner how to RELEASE it.
    EXPECT_EQ(Say("JoeAway", "recover Joe Secret1"),
              (std::vector<std::string>{
                  ":NickServ KILL Joe :services.kestrune.net[127.0.0.1]!services.kestrune.net!"
                  "NickServ (recover command used by JoeAway)",
                  "NICK Joe 1 1 enforcer services.kestrune.net services.kestrune.net :Nickname "
                  "enforcement",
                  ":Joe MODE Joe +i",
                  Notice("JoeAway", "The user using your nick has been killed."),
                  Notice("JoeAway", "Type /msg NickServ RELEASE Joe Secret1 to get it back.")}));
    // FindOnline finds nothing, although the enforcer carries the nick.
    EXPECT_EQ(h.engine->users.FindOnline("Joe"), 0u);
    EXPECT_EQ(Rec("Joe").EnforceCounter, 0);

    // The enforcer is not in the user table: GHOST cannot see it, RELEASE can.
    EXPECT_EQ(Say("JoeAway", "ghost Joe Secret1"),
              Notices("JoeAway", {"That user is not online now."}));
    // RELEASE ends the hold by killing the enforcer.
    EXPECT_EQ(Say("JoeAway", "release Joe Secret1"),
              (std::vector<std::string>{
                  ":NickServ KILL Joe :services.kestrune.net[127.0.0.1]!services.kestrune.net!"
                  "NickServ (release command used by JoeAway)",
                  Notice("JoeAway", "Joe has been released from custody.")}));
}

TEST_F(NickServRecovery, ReleaseEndsTheTimedHold) {
    h.feed(":Joe QUIT :gone");
    // With the holder gone and a hold counting down, RELEASE from the owner must still reset the
    // counter to 0.
    Rec("Joe").EnforceCounter = 240;
    Say("JoeAway", "release Joe Secret1");
    EXPECT_EQ(Rec("Joe").EnforceCounter, 0);
}

}  // namespace
}  // namespace kestrune::testing
