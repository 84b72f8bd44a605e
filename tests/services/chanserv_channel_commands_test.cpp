// ChanServ INVITE, OP, DEOP, MODE, UNMODE, MKICK, UNBAN, ACC and STATS.
#include "services/chanserv_channel_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

using ChanServLiveChannel = ChanServChannelTest;

// The two refusals differ in their wording and in their spacing. INVITE uses the AutoVoice one;
// every other command here uses the AOP one.
const char* const kAopRefusal = "Access denied. You must have AOP access or higher.";
const char* const kAutoVoiceRefusal = "Access denied.  You must have AutoVoice access or higher.";

// When ChanServ is not in the channel, INVITE makes it join, op itself and then invite. The
// requester gets no notice, and ServInChannel is set to 1.
TEST_F(ChanServLiveChannel, InviteJoinsOpsItselfAndInvitesWithoutANotice) {
    EXPECT_THAT(Ask("Voice", "invite #CHAT"),
                ElementsAre(":ChanServ JOIN :#CHAT", ":ChanServ MODE #CHAT +o ChanServ",
                            ":ChanServ INVITE Voice #CHAT"));
    EXPECT_EQ(Channel(chat).ServInChannel, 1);
}

// Who may act: the standings are sets of memberships, and a user who proved
// the channel password passes every one of them.
TEST_F(ChanServLiveChannel, EachCommandNeedsItsStanding) {
    struct Case { const char* nick; const char* command; bool allowed; };
    const Case cases[] = {
        {"Voice", "invite #chat", true},     {"Nobody", "invite #chat", false},
        {"Guest", "invite #chat", false},    {"Founder", "invite #chat", true},
        {"Aop", "op #chat x", true},         {"Voice", "op #chat x", false},
        {"Sop", "deop #chat x", true},       {"Voice", "deop #chat x", false},
        {"Cofounder", "mode #chat +m", true}, {"Voice", "mode #chat +m", false},
        {"Founder", "unmode #chat", true},   {"Nobody", "unmode #chat", false},
        {"Aop", "mkick #chat", true},        {"Voice", "mkick #chat", false},
        {"Aop", "unban #chat", true},        {"Guest", "unban #chat", false},
    };
    for (const Case& c : cases) {
        // A snapshot of the whole table, compared after each refusal to show that nothing changed.
        const std::string before = TableBytes();
        const std::vector<std::string> lines = Ask(c.nick, c.command);
        // INVITE needs only AutoVoice, so it has its own refusal text.
        const bool invite = std::string_view(c.command).starts_with("invite");
        if (c.allowed) {
            EXPECT_FALSE(lines.empty()) << c.nick << ": " << c.command;
            // An allowed command must produce output, and that output must not be its refusal.
            EXPECT_NE(lines, Notices(c.nick, {invite ? kAutoVoiceRefusal : kAopRefusal}));
        } else {
            EXPECT_EQ(lines, Notices(c.nick, {invite ? kAutoVoiceRefusal : kAopRefusal}))
                << c.nick << ": " << c.command;
            EXPECT_EQ(TableBytes(), before) << c.command;
        }
        // Puts ChanServ back out of the channel so every case starts from the same state.
        Channel(chat).ServInChannel = 0;
    }
    // Identified standing alone is enough for all of them.
    Identify("Guest", chat);
    // Guest has no registered nick, yet passes once identified. The ban query goes out as NickServ
    // with the channel spelled as typed.
    EXPECT_THAT(Ask("Guest", "unban #chat"), ElementsAre(Notice("Guest", "Clearing bans on #Chat"),
                                                          ":NickServ MODE #chat +b"));
}

TEST_F(ChanServLiveChannel, RefusalsSendNothingToTheChannel) {
    struct Case { const char* command; std::vector<std::string> replies; };
    // UNBAN with no channel is refused by the channel lookup. For OP, DEOP, MODE and UNMODE,
    // syntax is checked first, so the unregistered #nowhere still gets the syntax error. A doubled
    // space right after the channel makes OP invalid.
    const Case cases[] = {
        {"invite #nowhere", {"That channel is not registered."}},
        {"op #nowhere joe", {"That channel is not registered."}},
        {"mode #nowhere +i", {"That channel is not registered."}},
        {"mkick #nowhere", {"That channel is not registered."}},
        {"unban", {"That channel is not registered."}},
        // The syntax comes before the channel lookup.
        {"deop #nowhere", {"Invalid syntax.", "Usage: OP/DEOP #channel <nick>"}},
        {"op #chat", {"Invalid syntax.", "Usage: OP/DEOP #channel <nick>"}},
        {"op #chat  joe", {"Invalid syntax.", "Usage: OP/DEOP #channel <nick>"}},
        {"mode", {"Invalid syntax.", "Usage: MODE #channel <modes>  -OR-  UNMODE #channel"}},
        {"unmode", {"Invalid syntax.", "Usage: MODE #channel <modes>  -OR-  UNMODE #channel"}},
    };
    for (const Case& c : cases) {
        const std::string before = TableBytes();
        std::vector<std::string> expected;
        for (const std::string& reply : c.replies) expected.push_back(Notice("Aop", reply));
        // Every refusal produces only notices to the requester, with no line sent to the channel.
        EXPECT_EQ(Ask("Aop", c.command), expected) << c.command;
        EXPECT_EQ(TableBytes(), before) << c.command;
    }
}

TEST_F(ChanServLiveChannel, OpAndDeopSendOneLineForTheWholeNickList) {
    // The mode string is always fourteen o's. It is the same here for sixteen nicks as below for
    // two, and the nick list is passed on verbatim.
    const std::string sixteen = "n1 n2 n3 n4 n5 n6 n7 n8 n9 n10 n11 n12 n13 n14 n15 n16";
    EXPECT_THAT(Ask("Aop", "OP #chat " + sixteen),
                ElementsAre(":ChanServ MODE #chat +oooooooooooooo " + sixteen,
                            Notice("Aop", "oped user(s) \"" + sixteen + "\" in #chat")));
    EXPECT_EQ(Channel(chat).ServInChannel, 1);
    // Later double spaces in the nick list are kept. The channel is echoed as typed (#CHAT), not
    // as registered.
    EXPECT_THAT(Ask("Aop", "Deop #CHAT joe  ann"),
                ElementsAre(":ChanServ MODE #CHAT -oooooooooooooo joe  ann",
                            Notice("Aop", "deoped user(s) \"joe  ann\" in #CHAT")));
}

TEST_F(ChanServLiveChannel, ModeAndUnmodePassTheirTextThrough) {
    struct Case { const char* command; const char* line; const char* reply; };
    const Case cases[] = {
        {"mode #CHAT +ntk sesame", ":ChanServ MODE #CHAT +ntk sesame",
         "Request of mode #CHAT +ntk sesame complete."},
        {"mode #chat", ":ChanServ MODE #chat", "Request of mode #chat complete."},
        {"unmode #chat ignored words", ":ChanServ MODE #chat -ispklm *",
         "Request of mode #chat -ispklm * complete."},
    };
    for (const Case& c : cases) {
        // Reset so the check below shows that each command brings ChanServ into the channel.
        Channel(chat).ServInChannel = 0;
        // No JOIN line is sent. MODE passes its text on unchanged, a bare MODE sends no modes, and
        // UNMODE ignores trailing words and always sends -ispklm *.
        EXPECT_THAT(Ask("Aop", c.command), ElementsAre(c.line, Notice("Aop", c.reply)));
        EXPECT_EQ(Channel(chat).ServInChannel, 1) << c.command;
    }
}

TEST_F(ChanServLiveChannel, MkickKicksEveryMemberTheServerLists) {
    // ChanServ asks WHO, joins, and sets +io on itself and the channel. It kicks and re-invites
    // the requester at once, using the registered name #Chat throughout.
    EXPECT_THAT(Ask("Aop", "mkick #CHAT"),
                ElementsAre(":ChanServ WHO #Chat", ":ChanServ JOIN :#Chat",
                            ":ChanServ MODE #Chat +io ChanServ", Notice("Aop", "MassKicking #Chat..."),
                            ":ChanServ KICK #Chat Aop :MassKick", ":ChanServ INVITE Aop #Chat"));
    // Each 352 line names one member listed by the server.
    for (const char* member : {"Aop", "ann", "bob"}) {
        h.feed(std::string(":irc.example.net 352 ChanServ #Chat u h.example irc.example.net ") +
               member + " H :0 Real");
    }
    // At the 315 end-of-list line, every listed member is kicked in order, including Aop a second
    // time.
    h.feed(":irc.example.net 315 ChanServ #Chat :End of /WHO list.");
    EXPECT_THAT(h.take(), ElementsAre(":ChanServ KICK #Chat Aop :MassKick",
                                      ":ChanServ KICK #Chat ann :MassKick",
                                      ":ChanServ KICK #Chat bob :MassKick"));
}

TEST_F(ChanServLiveChannel, UnbanAsksForTheBansInNickServsNameAndLiftsEach) {
    // The ban list is asked for as NickServ, so the 367 replies below are addressed to NickServ.
    EXPECT_THAT(Ask("Aop", "unban #CHAT"),
                ElementsAre(Notice("Aop", "Clearing bans on #Chat"), ":NickServ MODE #CHAT +b"));
    EXPECT_EQ(Channel(chat).ServInChannel, 1);
    h.feed(":irc.example.net 367 NickServ #Chat *!*@bad.example Aop 1700000000");
    h.feed(":irc.example.net 367 NickServ #Chat Troll!*@* Aop 1700000001");
    // At the 368 end line, each collected mask is lifted with its own -b line, in the order
    // received.
    h.feed(":irc.example.net 368 NickServ #Chat :End of Channel Ban List");
    EXPECT_THAT(h.take(), ElementsAre(":ChanServ MODE #Chat -b *!*@bad.example",
                                      ":ChanServ MODE #Chat -b Troll!*@*"));
}

// ACC checks standings from highest to lowest and answers the first that holds. Proving the
// channel password gives 7, identifying to the founder's nick gives 6, then founder 5, co-founder
// 4, SOP 3, AOP 2, AutoVoice 1 and none 0. The nick is echoed as typed, and the address uses the
// shown host.
TEST_F(ChanServLiveChannel, AccAnswersTheFirstStandingThatHolds) {
    // Someone identified to Founder's nick by password from another address.
    h.introduce("Roaming", "roam", "cafe.example.net");
    MarkIdentified(h, "Roaming", "Founder");
    // Proving the password outranks being listed.
    Identify("Aop", chat);
    // Voice's reply below shows this host rather than the recorded one.
    h.user("Voice").ShownHost = "masked.example.org";
    struct Case { const char* nick; const char* reply; };
    const Case cases[] = {
        {"aop", "ACC #chat aop user@aop.example.org 7"},
        {"Roaming", "ACC #chat Roaming roam@cafe.example.net 6"},
        {"Founder", "ACC #chat Founder user@founder.example.org 5"},
        {"Cofounder", "ACC #chat Cofounder user@cofounder.example.org 4"},
        {"Sop", "ACC #chat Sop user@sop.example.org 3"},
        {"Voice", "ACC #chat Voice user@masked.example.org 1"},
        {"Nobody", "ACC #chat Nobody user@nobody.example.org 0"},
        {"ghost", "\002ghost\002 is not online now."},
        {"", "\002\002 is not online now."},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Ask("Guest", std::string("acc #chat ") + c.nick),
                    ElementsAre(Notice("Guest", c.reply)));
    }
    // With the channel identification cleared, Aop falls back to list standing 2.
    Identify("Aop", 0);
    EXPECT_THAT(Ask("Guest", "acc #chat Aop"),
                ElementsAre(Notice("Guest", "ACC #chat Aop user@aop.example.org 2")));
    EXPECT_THAT(Ask("Guest", "acc #nowhere Aop"),
                ElementsAre(Notice("Guest", "Channel \002#nowhere\002 is not registered.")));
}

TEST_F(ChanServLiveChannel, StatsTotalsAopSopAndAkickEntriesOverAllChannels) {
    // Totals sum over both channels. AOP is 1+1, SOP is 1, and AKICK is 2 on #other plus 1 on
    // #Chat, which makes 3. Co-founder and AutoVoice entries are not counted.
    const std::uint16_t other = AddTestChannel("#other", "Nobody", "pw");
    OnList(ChannelList::Aop, other, "Voice");
    OnList(ChannelList::Akick, other, "*!*@a");
    OnList(ChannelList::Akick, other, "*!*@b");
    OnList(ChannelList::Akick, chat, "*!*@c");
    EXPECT_EQ(Ask("Guest", "stats"),
              Notices("Guest", {"2 channels registered", "2 AOP entries", "1 SOP entries",
                                "3 AKICK entries", "End of STATS."}));
}

// A fresh harness with no channels reports zero for every total.
TEST(ChanServStats, NoChannelsCountsZero) {
    Harness h;
    h.introduce("joe", "joe", "joe.example.org");
    EXPECT_THAT(h.say("joe", "ChanServ", "STATS"),
                ElementsAre(":ChanServ NOTICE joe :0 channels registered",
                            ":ChanServ NOTICE joe :0 AOP entries",
                            ":ChanServ NOTICE joe :0 SOP entries",
                            ":ChanServ NOTICE joe :0 AKICK entries",
                            ":ChanServ NOTICE joe :End of STATS."));
}

}  // namespace
}  // namespace kestrune::testing
