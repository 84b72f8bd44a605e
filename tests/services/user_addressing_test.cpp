// Lines to a user name the user by the nick they are online as, and channel
// lines name the channel as it was joined: the folded forms of names holding
// '_', '[', ']', '\' or '^' reach nobody, or somebody else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// carol, identified, writes to a registered nick whose owner is online.
TEST(UserAddressing, NewMemoNoticeGoesToTheNickTheRecipientIsOnlineAs) {
    struct Case {
        const char* registered;  // the record's spelling
        const char* connectsAs;  // as the uplink introduces the user
        const char* named;       // as carol types it
        const char* online;      // the entry's nick, which the notice must name
    };
    const Case cases[] = {
        {"Joe_1", "Joe_1", "Joe_1", "Joe_1"},
        {"Joe_1", "joe_1", "joe_1", "Joe_1"},          // recognised: the registered spelling
        {"Joe[1]", "Joe[1]", "joe{1}", "Joe[1]"},
        {"Joe[1]", "Joe{1}", "JOE[1]", "Joe[1]"},
        {"back\\slash", "back\\slash", "BACK|SLASH", "back\\slash"},
        {"up^hat", "up^hat", "up~hat", "up^hat"},
    };
    for (const Case& c : cases) {
        Harness h;
        IdentifiedOwner(h, "carol");
        RegisterNick(h, c.registered);
        OwnerOnline(h, c.connectsAs);
        h.take();
        const std::string named = c.named;
        EXPECT_THAT(h.say("carol", "MemoServ", "send " + named + " hello"),
                    ElementsAre(std::string(":MemoServ NOTICE carol :Memo has been sent to user ") +
                                    c.registered,
                                std::string(":MemoServ NOTICE ") + c.online +
                                    " :New memo from carol.  To get: /msg MemoServ read 1 after "
                                    "you identify to NickServ"))
            << c.named;
    }
}

// A user on a registered nick who is not its owner keeps the capitals the
// uplink's introduction gave the nick; the notice names the nick that way.
TEST(UserAddressing, NewMemoNoticeToAnUnrecognisedHolder) {
    Harness h;
    IdentifiedOwner(h, "carol");
    RegisterNick(h, "Joe_1");
    h.introduce("Joe_1", "someone", "elsewhere.example.net");
    h.take();
    EXPECT_THAT(h.say("carol", "MemoServ", "send joe_1 hello"),
                ElementsAre(":MemoServ NOTICE carol :Memo has been sent to user Joe_1",
                            ":MemoServ NOTICE JOE_1 :New memo from carol.  To get: /msg MemoServ "
                            "read 1 after you identify to NickServ"));
}

// The channel lines of a join keep every byte of the joined name but the
// letters, which every server folds: "[" stays "[".
TEST(UserAddressing, JoinLinesNameTheChannelAsJoined) {
    Harness h;
    IdentifiedOwner(h, "boss");
    h.say("boss", "ChanServ", "register #Foo[1]_^ pw a channel");
    const std::uint16_t channel = FindChannel(*h.engine->channels, "#foo[1]_^");
    ASSERT_NE(channel, 0);
    h.engine->channels->Channels[channel].Moderated = 1;
    h.take();
    h.feed(":boss JOIN #FOO[1]_^");
    EXPECT_THAT(h.take(), ElementsAre(":ChanServ MODE #foo[1]_^ +o boss",
                                      ":ChanServ MODE #foo[1]_^ +m"));
}

}  // namespace
}  // namespace kestrune::testing
