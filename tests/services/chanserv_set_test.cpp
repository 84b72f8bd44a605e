// ChanServ SET: options, texts, password and founder of a channel.
#include <array>

#include "services/chanserv_channel_fixture.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// Founder has proven the password of #Chat.
class ChanServSet : public ChanServChannelTest {
protected:
    void SetUp() override {
        ChanServChannelTest::SetUp();
        // Founder proves the password of chat, the channel index kept by the parent fixture, so
        // SET's identification check passes.
        Identify("Founder", chat);
    }
    std::vector<std::string> Set(std::string_view text) {
        // The name is sent in lower case while replies use the stored "#Chat".
        return Ask("Founder", "set #chat " + std::string(text));
    }
};

TEST_F(ChanServSet, RefusalsChangeNothing) {
    // Nobody is identified to #banned, so the last case's refusal comes from the banished rule and
    // not from missing identification.
    const std::uint16_t banished = AddTestChannel("#banned", "Nobody", "");
    Identify("Nobody", banished);
    struct Case { const char* nick; const char* command; std::vector<std::string> replies; };
    // "bogus" alone gets this syntax reply but "bogus x" gets unknown-option, so a missing value
    // is caught before the option name is checked.
    const std::vector<std::string> syntax = {
        "Invalid Syntax.", "You are using a nonexistant option or missing a parameter."};
    const Case cases[] = {
        {"Founder", "set #nowhere url x", {"That channel does not exist."}},
        // The founder by address has not proven the password.
        {"Cofounder", "set #CHAT url x",
         {"That command needs password identification.",
          "/msg ChanServ IDENTIFY #Chat <password>"}},
        {"Founder", "set #chat url", syntax},
        {"Founder", "set #chat description", syntax},
        // An empty password would banish the channel.
        {"Founder", "set #chat passwd", syntax},
        {"Founder", "set #chat passwd  newpass", syntax},
        {"Founder", "set #chat bogus", syntax},
        {"Founder", "set #chat bogus x", {"Unknown SET option, Try /msg ChanServ help set"}},
        {"Founder", "set #chat protect maybe", {"Valid options are ON and OFF."}},
        {"Founder", "set #chat secret 1", {"Valid options are ON and OFF."}},
        {"Guest", "set #chat founder on", {"Your nick isn't registered"}},
        {"Nobody", "set #banned passwd newpass",
         {"You may not change the password of a banished channel."}},
    };
    // Guest is identified to #Chat, so the "founder on" refusal comes from the unregistered nick
    // and not from identification.
    Identify("Guest", chat);
    for (const Case& c : cases) {
        // A byte snapshot of the table before and after each request shows a refusal writes
        // nothing.
        const std::string before = TableBytes();
        std::vector<std::string> expected;
        for (const std::string& reply : c.replies) expected.push_back(Notice(c.nick, reply));
        EXPECT_EQ(Ask(c.nick, c.command), expected) << c.command;
        EXPECT_EQ(TableBytes(), before) << c.command;
    }
}

// PROTECT keeps the channel -ims, so it and MODERATED, SECRET and INVITEONLY
// turn each other off; LEAVEOPS and RESTRICT stand apart.
TEST_F(ChanServSet, OptionFlagsAndTheProtectExclusion) {
    // Protect, Moderated, Secret, InviteOnly, LeaveOps, Restrict.
    using Flags = std::array<int, 6>;
    // Each row gives the flags after every command so far. For example, protect on takes
    // {0,1,1,1,1,1} to {1,0,0,0,1,1}, and a later secret on clears protect again, giving
    // {0,0,1,0,1,1}.
    struct Case { const char* command; const char* reply; Flags after; };
    const Case cases[] = {
        {"secret on", "Secret has been enabled.", {{0, 0, 1, 0, 0, 0}}},
        {"MODERATED On", "Moderated has been enabled.", {{0, 1, 1, 0, 0, 0}}},
        {"inviteonly ON", "InviteOnly has been enabled.", {{0, 1, 1, 1, 0, 0}}},
        {"leaveops on", "LeaveOps has been enabled.", {{0, 1, 1, 1, 1, 0}}},
        {"restrict on",
         "The channel now has restricted access turned on.  Only AutoVoices and above may join.",
         {{0, 1, 1, 1, 1, 1}}},
        {"protect on", "Protect has been enabled.", {{1, 0, 0, 0, 1, 1}}},
        {"secret on", "Secret has been enabled.", {{0, 0, 1, 0, 1, 1}}},
        {"secret off", "Secret has been disabled.", {{0, 0, 0, 0, 1, 1}}},
        {"protect on", "Protect has been enabled.", {{1, 0, 0, 0, 1, 1}}},
        // Turning one of the three off leaves PROTECT alone.
        {"moderated off", "Moderated has been disabled.", {{1, 0, 0, 0, 1, 1}}},
        {"inviteonly off", "InviteOnly has been disabled.", {{1, 0, 0, 0, 1, 1}}},
        {"leaveops off", "LeaveOps has been disabled.", {{1, 0, 0, 0, 0, 1}}},
        {"restrict off", "Restricted access for that channel has been disabled.",
         {{1, 0, 0, 0, 0, 0}}},
        {"protect off", "Protect has been disabled.", {{0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // The option word and the ON/OFF value are accepted in any case.
        EXPECT_THAT(Set(c.command), ElementsAre(Notice("Founder", c.reply))) << c.command;
        const ChannelRecord& record = Channel(chat);
        const Flags got = {record.Protect, record.Moderated, record.Secret, record.InviteOnly,
                           record.LeaveOps, record.Restrict};
        EXPECT_EQ(got, c.after) << c.command;
    }
}

TEST_F(ChanServSet, UrlAndDescriptionTakeTheRestOfTheLineCutToTheirRoom) {
    // The URL is 19 + 60 = 79 characters. The reply echoes all of it, but only the first 72 are
    // stored.
    const std::string url = "http://example.org/" + std::string(60, 'u');
    EXPECT_THAT(Set("url " + url),
                ElementsAre(Notice("Founder", "URL of #Chat set to " + url)));
    EXPECT_EQ(Channel(chat).Url.view(), url.substr(0, 72));

    // The description is 21 + 120 = 141 characters with a double blank kept inside. The reply
    // echoes it whole, but 128 are stored.
    const std::string description = "Talk about  anything " + std::string(120, 'd');
    EXPECT_THAT(Set("DESCRIPTION " + description),
                ElementsAre(Notice("Founder", "Description of #Chat changed to " + description)));
    EXPECT_EQ(Channel(chat).Description.view(), description.substr(0, 128));
    // The kept topic is the channel's own business.
    EXPECT_EQ(Channel(chat).Topic.view(), "A place to talk");
}

TEST_F(ChanServSet, PasswdReplacesThePasswordAndEchoesItInBold) {
    // Only the first word after PASSWD becomes the password, and the words after it are ignored.
    EXPECT_EQ(Set("passwd NewPass extra words"), PasswordChanged("Founder", "#Chat", "NewPass"));
    EXPECT_EQ(Channel(chat).Password.view(), "NewPass");
    Set("passwd abcdefghijklmnopqrstuvwxyz");
    // The 26 letters are cut to the first 20, the same limit as REGISTER.
    EXPECT_EQ(Channel(chat).Password.view(), "abcdefghijklmnopqrst");
}

TEST_F(ChanServSet, FounderOnOrOffMakesTheCallersNickTheFounder) {
    // ON, OFF and an empty value all give the same result: the caller becomes founder.
    for (const char* value : {"on", "OFF", ""}) {
        // Each pass restores Founder and re-identifies Nobody, so every value starts from the same
        // state.
        Channel(chat).Founder = FindNick(*h.engine->nicks, "Founder");
        Identify("Nobody", chat);
        EXPECT_THAT(Ask("Nobody", std::string("set #chat founder ") + value),
                    ElementsAre(Notice("Nobody", "You have now been set as the founder of #Chat.")));
        EXPECT_EQ(Channel(chat).Founder, FindNick(*h.engine->nicks, "Nobody")) << value;
    }
}

}  // namespace
}  // namespace kestrune::testing
