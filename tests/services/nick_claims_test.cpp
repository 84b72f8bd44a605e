// A user taking a registered nick, at connect and by nick change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/nick/nick_ownership.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Each test builds its nicks straight into the nick store with AddNick rather than through a
// NickServ REGISTER.
class NickClaims : public ::testing::Test {
protected:
    NickRecord& Register(std::string_view nick, std::string_view lastAddress) {
        // Registration is dated ten clock units back, so a later check that LastSeen equals Now
        // proves that the claim updated it.
        const std::uint16_t r = AddNick(*h.engine->nicks, nick, "secret", lastAddress, "Old Name",
                                        h.clock.Now() - 10);
        NickRecord& record = h.engine->nicks->NickTable[r];
        // Memo forwarding points at the record's own index, the same setup BanishedNickAndRefusals
        // gives the nick it adds with AddNick.
        record.MemoForward = r;
        return record;
    }

    Harness h;
};

const char* const kOwned =
    ":NickServ NOTICE %s :This nickname is owned by someone else. Please choose another by "
    "typing /nick <new nickname here>";

std::string Owned(const char* nick) {
    char text[256];
    // The buffer holds 255 characters plus the terminator, and snprintf cuts anything longer; the
    // short nicks used here never reach that.
    std::snprintf(text, sizeof text, kOwned, nick);
    return text;
}

std::string IdentifyHint(const std::string& nick) {
    return ":NickServ NOTICE " + nick + " :If this is your nick, type: /msg NickServ IDENTIFY "
                                        "<password>";
}

TEST_F(NickClaims, OwnerFromTheLastAddressIsRecognised) {
    // The stored address differs from the connecting one only in case, and the ident's leading
    // tilde is dropped, so this counts as a match.
    NickRecord& joe = Register("Joe", "JOE@PPP1.Example.org");  // compared folded
    joe.EnforceCounter = 7;
    EXPECT_THAT(h.introduce("joe", "~joe", "ppp1.example.org", "New Name"),
                ElementsAre(":NickServ SVSMODE JOE +r"));
    const OnlineUser& u = h.user("joe");
    // A stranger's entry keeps the capitals JOE, which is also why the mode line above names JOE;
    // recognition swaps in the registered spelling.
    EXPECT_EQ(u.Nick, "Joe");  // the registered spelling replaces the capitals
    EXPECT_EQ(u.IdentState, IdentState::Recognised);
    EXPECT_EQ(joe.RealName, "New Name");
    EXPECT_EQ(joe.LastAddress, "joe@ppp1.example.org");
    // Recognising the owner clears a pending enforcement count, here 7.
    EXPECT_EQ(joe.EnforceCounter, 0);
    EXPECT_EQ(static_cast<DateTime>(joe.LastSeen), h.clock.Now());
}

TEST_F(NickClaims, RecognisedOwnerHearsOfUnreadMemos) {
    NickRecord& joe = Register("Joe", "joe@home.example");
    const std::uint16_t r = FindNick(*h.engine->nicks, "joe");
    AddMemo(*h.engine->nicks, r, "Ann", "hello");
    AddMemo(*h.engine->nicks, r, "Bob", "hi");
    const std::string notice =
        " :You have 2 new memo(s). To get, type \"/msg NickServ IDENTIFY <password>\" and then "
        "\"/msg MemoServ list\"";
    EXPECT_THAT(h.introduce("joe", "joe", "home.example"),
                ElementsAre(":MemoServ NOTICE JOE" + notice, ":NickServ SVSMODE JOE +r"));
    // Leaving the nick takes +r off under the new name; coming back repeats the memo notice and
    // +r, spelled as typed.
    h.feed(":Joe NICK Joe2");
    h.feed(":Joe2 NICK joe");
    EXPECT_THAT(h.take(), ElementsAre(":NickServ SVSMODE Joe2 -r", ":MemoServ NOTICE joe" + notice,
                                      ":NickServ SVSMODE joe +r"));

    h.feed(":joe AWAY :gone fishing");  // going away: nothing
    h.feed(":joe AWAY :");              // back: reminded
    EXPECT_THAT(h.take(), ElementsAre(":MemoServ NOTICE joe" + notice));
    // With no unread memos left, coming back from away sends nothing.
    joe.UnreadCount = 0;
    h.feed(":joe AWAY :");
    EXPECT_THAT(h.sent(), IsEmpty());
}

TEST_F(NickClaims, BackFromAwayRemindsOnlyRecognisedOrIdentifiedUsers) {
    Register("Joe", "joe@home.example");
    AddMemo(*h.engine->nicks, FindNick(*h.engine->nicks, "joe"), "Ann", "hello");
    h.introduce("joe", "joe", "elsewhere.example");  // warned, IdentState 0
    h.take();
    // The user is not recognised, so coming back from away gives no memo reminder.
    h.feed(":joe AWAY :");
    EXPECT_THAT(h.sent(), IsEmpty());
    // Setting Identified by hand is enough to get the one-memo reminder.
    h.user("joe").IdentState = IdentState::Identified;
    h.feed(":JOE AWAY :");
    EXPECT_THAT(h.take(), ElementsAre(HasSubstr(":MemoServ NOTICE JOE :You have 1 new memo(s).")));
    h.feed(":ghost AWAY :");  // not online: nothing
    EXPECT_THAT(h.sent(), IsEmpty());
}

TEST_F(NickClaims, OwnerMatchingAnAccessMaskIsRecognised) {
    NickRecord& joe = Register("Joe", "joe@elsewhere.example");
    const std::uint16_t r = FindNick(*h.engine->nicks, "joe");
    // The first mask never matches, so recognition has to go on to the second.
    AddAccessMask(*h.engine->nicks, r, "nomatch@*");
    AddAccessMask(*h.engine->nicks, r, "*@*.DIAL.example.org");  // folded before the match
    EXPECT_THAT(h.introduce("joe", "joe", "ppp9.dial.example.org"),
                ElementsAre(":NickServ SVSMODE JOE +r"));
    EXPECT_EQ(h.user("joe").IdentState, IdentState::Recognised);
    // A match by access mask also records the connecting address as the new last address.
    EXPECT_EQ(joe.LastAddress, "joe@ppp9.dial.example.org");
}

TEST_F(NickClaims, StrangerIsWarnedAndEnforcementStarts) {
    NickRecord& joe = Register("Joe", "joe@home.example");
    EXPECT_THAT(h.introduce("joe", "joe", "other.example"),
                ElementsAre(Owned("JOE"), IdentifyHint("JOE"), ":NickServ SVSMODE JOE -r"));
    // Without kill enforcement the counter starts at 100, and the owner's last address is left
    // alone.
    EXPECT_EQ(joe.EnforceCounter, 100);
    EXPECT_EQ(h.user("joe").IdentState, IdentState::NotRecognised);
    EXPECT_EQ(h.user("joe").Nick, "JOE");
    EXPECT_EQ(joe.LastAddress, "joe@home.example");
}

TEST_F(NickClaims, StrangerOnAKillEnforcedNickGetsSixtySeconds) {
    NickRecord& joe = Register("Joe", "joe@home.example");
    joe.KillEnforce = 1;
    EXPECT_THAT(h.introduce("joe", "joe", "other.example"),
                ElementsAre(Owned("JOE"), IdentifyHint("JOE"),
                            ":NickServ NOTICE JOE :You have 60 seconds to comply before services "
                            "disconnects you.",
                            ":NickServ SVSMODE JOE -r"));
    // Kill enforcement adds the 60-second notice before -r and starts the counter at 1 rather than
    // 100.
    EXPECT_EQ(joe.EnforceCounter, 1);
}

TEST_F(NickClaims, NickChangeToARegisteredNick) {
    NickRecord& joe = Register("Joe", "joe@home.example");
    NickRecord& ann = Register("Ann", "ann@home.example");
    h.introduce("guest", "joe", "home.example");
    h.feed(":guest NICK JOE");  // recognised: the entry keeps the nick as typed
    EXPECT_THAT(h.take(), ElementsAre(":NickServ SVSMODE JOE +r"));
    // At connect a recognised owner takes the registered spelling Joe, but after a nick change the
    // entry keeps JOE.
    EXPECT_EQ(h.user("joe").Nick, "JOE");
    EXPECT_EQ(h.user("joe").IdentState, IdentState::Recognised);
    EXPECT_EQ(static_cast<DateTime>(joe.LastSeen), h.clock.Now());

    ann.KillEnforce = 1;
    ann.EnforceCounter = 0;
    joe.EnforceCounter = 50;
    // The new nick comes as a trailing parameter here, and ann is kill-enforced, so the 60-second
    // notice joins the warning.
    h.feed(":JOE NICK :ann");  // the nick left stops being enforced; no reminder state
    EXPECT_THAT(h.take(), ElementsAre(Owned("ann"), IdentifyHint("ann"),
                                      ":NickServ NOTICE ann :You have 60 seconds to comply before "
                                      "services disconnects you.",
                                      ":NickServ SVSMODE ann -r"));
    // Leaving JOE drops its counter from 50 to 0, and ann starts at 1, as at connect.
    EXPECT_EQ(joe.EnforceCounter, 0);
    EXPECT_EQ(ann.EnforceCounter, 1);
    EXPECT_EQ(h.user("ann").IdentState, IdentState::NotRecognised);

    ann.KillEnforce = 0;
    // A change only in case still counts as taking the nick, so the warning is repeated.
    h.feed(":ann NICK Ann");
    EXPECT_THAT(h.take(),
                ElementsAre(Owned("Ann"), IdentifyHint("Ann"), ":NickServ SVSMODE Ann -r"));
    // Without kill enforcement a nick change leaves the counter at 0, whereas a stranger
    // connecting starts it at 100.
    EXPECT_EQ(ann.EnforceCounter, 0);
}

TEST_F(NickClaims, IdentifiedUserKeepsIdentStateWhenNotRecognised) {
    Register("Joe", "joe@home.example");
    h.introduce("x", "x", "elsewhere.example");
    const std::size_t e = h.engine->users.FindOnline("x");
    h.engine->users[e].IdentState = IdentState::Identified;
    // Recognise fails because this user's host, elsewhere.example, is not Joe's home.example, but
    // an Identified state is left as it was.
    EXPECT_FALSE(Recognise(*h.engine, FindNick(*h.engine->nicks, "joe"), e));
    EXPECT_EQ(h.engine->users[e].IdentState, IdentState::Identified);
    h.engine->users[e].IdentState = IdentState::Unknown;
    EXPECT_FALSE(Recognise(*h.engine, FindNick(*h.engine->nicks, "joe"), e));
    // From Unknown, a failed Recognise sets NotRecognised.
    EXPECT_EQ(h.engine->users[e].IdentState, IdentState::NotRecognised);
}

TEST_F(NickClaims, QuitAndKillEndTheEnforcement) {
    NickRecord& joe = Register("Joe", "joe@home.example");
    NickRecord& ann = Register("Ann", "ann@home.example");
    h.introduce("joe", "joe", "other.example");
    h.introduce("ann", "ann", "other.example");
    ASSERT_EQ(joe.EnforceCounter, 100);
    h.feed(":Joe QUIT :Quit: bye");
    // Both strangers started at 100 on connect; a QUIT from the holder of the nick ends its count.
    EXPECT_EQ(joe.EnforceCounter, 0);
    h.feed(":oper KILL ANN :oper (flood)");
    EXPECT_EQ(ann.EnforceCounter, 0);
    EXPECT_EQ(h.engine->users.Count(), 0u);
    // Leaving the network, by QUIT or by KILL, removes the user and sends nothing.
    EXPECT_THAT(h.sent(), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing
