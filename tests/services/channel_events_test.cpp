// MODE, TOPIC and JOIN on registered channels.
#include "services/chanserv_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

using Lines = std::vector<std::string>;

// JOE founded #Chan (not identified to it: the founder stands by address);
// AOP is on the AOP list, VOICE on the AutoVoice list, BOTH on both; GUEST is
// nobody.
class ChannelEvents : public ChanServTest {
protected:
    // JOE becomes owner and registers #Chan, and the list entries are then added through JOE's own
    // commands. h.take() drops their replies, so each test sees only its own lines.
    void SetUp() override {
        Owner("JOE");
        Registered("JOE", "#Chan");
        // With IdentifiedChannel cleared, JOE's founder standing rests on the address alone.
        h.user("JOE").IdentifiedChannel = 0;
        for (const char* nick : {"AOP", "VOICE", "BOTH"}) Owner(nick);
        Say("JOE", "aop #chan add AOP");
        Say("JOE", "avoice #chan add VOICE");
        Say("JOE", "aop #chan add BOTH");
        Say("JOE", "avoice #chan add BOTH");
        Stranger("GUEST", "dial7.example.net");
        h.take();
    }
    // Finds the record by a lower-case name, though it was registered as #Chan.
    ChannelRecord& chan() { return Chan("#chan"); }
    // The lines that follow every op or deop by a server: the modes and the topic.
    static Lines Kept(std::string_view modes = "+nt-simpl") {
        // ChanServ sends the channel's modes and then the kept topic with stamp 0. Other settings
        // can pass their own mode string.
        return {":ChanServ MODE #chan " + std::string(modes),
                ":ChanServ TOPIC #chan JOE 0 :A test channel"};
    }
    // Joins two expected line lists, with the first list in front.
    static Lines Then(Lines first, const Lines& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }
};

TEST_F(ChannelEvents, ServerOpsAndDeopsFollowTheStandings) {
    struct Case {
        const char* line;
        Lines sent;
    };
    // Only a server's +o or -o on a registered channel triggers anything. A user's MODE, an
    // unregistered channel and +v give no lines. A server op of someone without op standing is
    // undone with a notice. A server deop of an op or a voice is answered with +o or +v.
    const Case cases[] = {
        {":irc.example.net MODE #chan +o GUEST",
         Then({":ChanServ MODE #chan -o GUEST",
               ":ChanServ NOTICE GUEST :Channel #chan is operated by ChanServ."},
              Kept())},
        // The trailing timestamp word is a parameter nobody takes.
        {":irc.example.net MODE #chan +o GUEST 1700000000",
         Then({":ChanServ MODE #chan -o GUEST",
               ":ChanServ NOTICE GUEST :Channel #chan is operated by ChanServ."},
              Kept())},
        {":irc.example.net MODE #CHAN :+o AOP", {":ChanServ MODE #CHAN +nt-simpl",
                                                ":ChanServ TOPIC #CHAN JOE 0 :A test channel"}},
        {":irc.example.net MODE #chan +o JOE", Kept()},
        {":irc.example.net MODE #chan +o BOTH",
         Then({":ChanServ MODE #chan -o BOTH", ":ChanServ NOTICE BOTH :You are an AutoVoice."},
              Kept())},
        {":irc.example.net MODE #chan +o NOSUCHNICK", Kept()},
        {":irc.example.net MODE #chan -o AOP", Then({":ChanServ MODE #chan +o AOP"}, Kept())},
        {":irc.example.net MODE #chan -o BOTH", Then({":ChanServ MODE #chan +o BOTH"}, Kept())},
        {":irc.example.net MODE #chan -o VOICE", Then({":ChanServ MODE #chan +v VOICE"}, Kept())},
        {":irc.example.net MODE #chan -o GUEST", Kept()},
        // The ban letter takes no parameter, so the op check meets the mask.
        {":irc.example.net MODE #chan +bo *!*@x GUEST", Kept()},
        {":JOE MODE #chan +o GUEST", {}},
        {":irc.example.net MODE #elsewhere +o GUEST", {}},
        {":irc.example.net MODE #chan +v GUEST 1700000000", {}},
    };
    // Feed returns the lines sent in answer to one received line.
    for (const Case& c : cases) EXPECT_EQ(Feed(c.line), c.sent) << c.line;

    // With LeaveOps set the server's op of GUEST stands, but the modes and topic are still sent.
    chan().LeaveOps = 1;
    EXPECT_EQ(Feed(":irc.example.net MODE #chan +o GUEST"), Kept());
}

TEST_F(ChannelEvents, OptionModesAreKept) {
    struct Case {
        const char* line;
        Lines sent;
    };
    // With Protect on, a key and a limit are removed in separate lines, and -k repeats the key.
    // Other letters are put back together in one line, so +mip-t is answered by +t-mip. A -s while
    // secret is off changes nothing.
    const Case protect[] = {
        {":GUEST MODE #chan +kl key 10",
         {":ChanServ MODE #chan -k key", ":ChanServ MODE #chan -l"}},
        {":GUEST MODE #chan -nt", {":ChanServ MODE #chan +nt"}},
        {":GUEST MODE #chan +s", {":ChanServ MODE #chan -s"}},
        {":GUEST MODE #chan +mip-t", {":ChanServ MODE #chan +t-mip"}},
        {":GUEST MODE #chan -l+l 5", {":ChanServ MODE #chan -l"}},
        {":GUEST MODE #chan -s", {}},
        {":GUEST MODE #elsewhere -nt+k key", {}},
    };
    for (const Case& c : protect) EXPECT_EQ(Feed(c.line), c.sent) << c.line;

    // Now secret and invite-only are kept on. -mis restores only i and s because moderation is
    // off, and the modes sent after an op become +ntsi.
    chan().Protect = 0;
    chan().Secret = 1;
    chan().InviteOnly = 1;
    const Case secret[] = {
        {":GUEST MODE #chan -s", {":ChanServ MODE #chan +s"}},
        {":GUEST MODE #chan +s", {}},
        {":GUEST MODE #chan -mis", {":ChanServ MODE #chan +is"}},
        {":irc.example.net MODE #chan +o AOP", Kept("+ntsi")},
    };
    for (const Case& c : secret) EXPECT_EQ(Feed(c.line), c.sent) << c.line;
}

TEST_F(ChannelEvents, KeptTopicWinsOverServersAndUsersWithoutStanding) {
    // A server's topic is answered with the kept topic and a stamp one below the received one:
    // 1700000000 gives 1699999999.
    EXPECT_EQ(Feed(":irc.example.net TOPIC #chan someone 1700000000 :Burst topic"),
              Lines{":ChanServ TOPIC #chan JOE 1699999999 :A test channel"});
    // During the burst a one-word topic may come without its ':'.
    EXPECT_EQ(Feed(":irc.example.net TOPIC #chan someone 1700000000 word"),
              Lines{":ChanServ TOPIC #chan JOE 1699999999 :A test channel"});
    // A stamp that is not a number gets no answer.
    EXPECT_EQ(Feed(":irc.example.net TOPIC #chan someone soon :x"), Lines{});
    // No stamp is older than the oldest one.
    EXPECT_EQ(Feed(":irc.example.net TOPIC #chan someone -9223372036854775808 :x"), Lines{});
    // The minimum plus one goes back to the minimum. The minimum itself has nothing below it and
    // is left alone.
    EXPECT_EQ(Feed(":irc.example.net TOPIC #chan someone -9223372036854775807 :x"),
              Lines{":ChanServ TOPIC #chan JOE -9223372036854775808 :A test channel"});
    // VOICE and GUEST have no standing to set a topic, so the kept one is put back. An unknown
    // source or an unregistered channel gives nothing.
    EXPECT_EQ(Feed(":VOICE TOPIC #CHAN VOICE 20 :Voiced topic"),
              Lines{":ChanServ TOPIC #CHAN JOE 19 :A test channel"});
    EXPECT_EQ(Feed(":GUEST TOPIC #chan GUEST 20 :Guest topic"),
              Lines{":ChanServ TOPIC #chan JOE 19 :A test channel"});
    EXPECT_EQ(Feed(":NOSUCHNICK TOPIC #chan X 20 :x"), Lines{});
    EXPECT_EQ(Feed(":GUEST TOPIC #elsewhere GUEST 20 :x"), Lines{});
    EXPECT_EQ(chan().Topic.view(), "A test channel");

    // AOP may set the topic. It is stored as sent, double blank and colon included, with AOP as
    // setter, and nothing is sent.
    EXPECT_EQ(Feed(":AOP TOPIC #chan AOP 20 :New  topic: here"), Lines{});
    EXPECT_EQ(chan().Topic.view(), "New  topic: here");
    EXPECT_EQ(chan().TopicSetter.view(), "AOP");
    EXPECT_EQ(Feed(":JOE TOPIC #chan JOE 21 single"), Lines{});
    EXPECT_EQ(chan().Topic.view(), "single");
    EXPECT_EQ(chan().TopicSetter.view(), "JOE");
    // A later server topic is answered with the newly kept topic and stamp 5 - 1 = 4.
    EXPECT_EQ(Feed(":irc.example.net TOPIC #chan x 5 :y"),
              Lines{":ChanServ TOPIC #chan JOE 4 :single"});
}

TEST_F(ChannelEvents, JoinOpsVoicesAndKicks) {
    // An op joining is opped, and LastOpped is set to the clock's now.
    EXPECT_EQ(Feed(":AOP JOIN #Chan"), Lines{":ChanServ MODE #chan +o AOP"});
    EXPECT_EQ(static_cast<DateTime>(chan().LastOpped), h.clock.now);
    // LastOpped is cleared, so the check after the next joins shows it was set again.
    chan().LastOpped = 0.0;
    EXPECT_EQ(Feed(":BOTH JOIN :#chan"), Lines{":ChanServ MODE #chan +o BOTH"});
    EXPECT_EQ(Feed(":VOICE JOIN #chan"), Lines{":ChanServ MODE #chan +v VOICE"});
    EXPECT_EQ(static_cast<DateTime>(chan().LastOpped), h.clock.now);
    // GUEST has no standing and no AutoKick matches yet, so ChanServ stays out of the channel.
    EXPECT_EQ(Feed(":GUEST JOIN #chan"), Lines{});
    EXPECT_EQ(chan().ServInChannel, 0);

    Say("JOE", "akick #chan add nobody!*@*");
    Say("JOE", "akick #chan add Guest!*@*.Example.NET");
    Say("JOE", "akick #chan add *!*@dial7*");
    h.take();
    // GUEST from dial7.example.net matches two entries, and the ban uses the mask as it was
    // entered. The matching ignores case. ChanServ joins and ops itself before banning and
    // kicking, and ServInChannel records that.
    EXPECT_EQ(Feed(":GUEST JOIN #chan"),
              (Lines{":ChanServ JOIN #chan", ":ChanServ MODE #chan +o ChanServ",
                     ":ChanServ MODE #chan +b Guest!*@*.Example.NET",
                     ":ChanServ KICK #chan GUEST :User banned from channel"}));
    EXPECT_EQ(chan().ServInChannel, 1);
    // Standing comes before the AutoKicks.
    Say("JOE", "akick #chan add *");
    // AOP matches the mask "*" yet is only opped.
    EXPECT_EQ(Feed(":AOP JOIN #chan"), Lines{":ChanServ MODE #chan +o AOP"});

    Say("JOE", "akick #chan del *");
    Say("JOE", "akick #chan del *!*@dial7*");
    Say("JOE", "akick #chan del Guest!*@*.Example.NET");
    // With every AutoKick gone, Restrict alone turns GUEST away. The ban is *!*@ followed by
    // GUEST's host.
    chan().Restrict = 1;
    EXPECT_EQ(Feed(":GUEST JOIN #chan"),
              (Lines{":ChanServ JOIN #chan", ":ChanServ MODE #chan +o ChanServ",
                     ":ChanServ MODE #chan +b *!*@dial7.example.net",
                     ":ChanServ KICK #chan GUEST :This channel has restricted access."}));
}

TEST_F(ChannelEvents, InviteOnlyModeratedSecretAndUrl) {
    chan().InviteOnly = chan().Moderated = chan().Secret = 1;
    chan().Url = "http://chan.example.org/";
    Say("JOE", "akick #chan add *!*@dial7.example.net");
    h.take();
    // Each option mode goes out in its own line after the op. The 328 numeric carries the URL with
    // the channel's registered spelling.
    EXPECT_EQ(Feed(":AOP JOIN #chan"),
              (Lines{":ChanServ MODE #chan +o AOP", ":ChanServ MODE #chan +i",
                     ":ChanServ MODE #chan +m", ":ChanServ MODE #chan +s",
                     ":services.kestrune.net 328 AOP #Chan :http://chan.example.org/"}));
    // An AutoKick match on an invite-only channel is kicked twice.
    EXPECT_EQ(Feed(":GUEST JOIN #CHAN"),
              (Lines{":ChanServ JOIN #chan", ":ChanServ MODE #chan +o ChanServ",
                     ":ChanServ MODE #chan +b *!*@dial7.example.net",
                     ":ChanServ KICK #chan GUEST :User banned from channel",
                     ":ChanServ MODE #chan +i", ":ChanServ JOIN #chan",
                     ":ChanServ KICK #chan GUEST :Channel is invite only",
                     ":ChanServ MODE #chan +m", ":ChanServ MODE #chan +s",
                     ":services.kestrune.net 328 GUEST #Chan :http://chan.example.org/"}));
}

TEST_F(ChannelEvents, BanishedChannelKicksEveryoneButTheOperChannelIsSpared) {
    Owner("BOSS");
    // ServicesAccess 2 is given before BANISH is used, and h.oper makes BOSS an oper afterwards.
    h.user("BOSS").ServicesAccess = 2;
    Say("BOSS", "banish #MyNet no");
    Say("BOSS", "banish #bad no");
    h.oper("BOSS");
    // On a banished channel ChanServ joins, takes +o and +s, bans every mask and kicks the joiner,
    // oper or not.
    const Lines banished = {":ChanServ JOIN #bad", ":ChanServ MODE #bad +os ChanServ",
                            ":ChanServ MODE #bad +b *!*@*",
                            ":ChanServ KICK #bad BOSS :Nobody is allowed to use this channel."};
    EXPECT_EQ(Feed(":BOSS JOIN #bad"), banished);
    // The oper channel is handled first, and the channels after it still are.
    EXPECT_EQ(Feed(":BOSS JOIN #mynet,#bad,#Chan"),
              Then({":ChanServ MODE #mynet +o BOSS"}, banished));
    // GUEST is not an oper, so #mynet treats GUEST as on any banished channel.
    EXPECT_EQ(Feed(":GUEST JOIN #MyNet"),
              (Lines{":ChanServ JOIN #mynet", ":ChanServ MODE #mynet +os ChanServ",
                     ":ChanServ MODE #mynet +b *!*@*",
                     ":ChanServ KICK #mynet GUEST :Nobody is allowed to use this channel."}));
}

TEST_F(ChannelEvents, SharingTheFoundersAddressIsBeingTheFounder) {
    h.introduce("ALIAS", "user", "joe.example.org");
    // ALIAS shares JOE's ident and host, so ALIAS is opped and may use founder commands such as
    // sop add.
    EXPECT_EQ(Feed(":ALIAS JOIN #chan"), Lines{":ChanServ MODE #chan +o ALIAS"});
    EXPECT_EQ(Say("ALIAS", "sop #chan add VOICE"), Notices("ALIAS", {"Added SOP in #Chan entry 1"}));
    // Another ident on the same host is not.
    h.introduce("OTHER", "other", "joe.example.org");
    EXPECT_EQ(Feed(":OTHER JOIN #chan"), Lines{});
}

TEST_F(ChannelEvents, StandingFollowsAMovedNickRecord) {
    // Dropping AOP moves BOTH, the last nick record, into its slot: the list
    // entries follow BOTH and AOP's entry names nobody.
    h.say("AOP", "NickServ", "DROP");
    EXPECT_EQ(Feed(":BOTH JOIN #chan"), Lines{":ChanServ MODE #chan +o BOTH"});
    EXPECT_EQ(Feed(":AOP JOIN #chan"), Lines{});
    // A server deop of BOTH is still answered with an op, now through BOTH's moved record.
    EXPECT_EQ(Feed(":irc.example.net MODE #chan -o BOTH"),
              Then({":ChanServ MODE #chan +o BOTH"}, Kept()));
}

TEST_F(ChannelEvents, SeveralChannelsOfOneLineAreHandledInOrder) {
    Say("JOE", "register #Two_Words pw desc");
    Say("JOE", "aop #two_words add AOP");
    Chan("#two_words").Url = "u";
    h.take();
    // Entries are handled left to right, and the empty one and the unregistered #nowhere are
    // skipped. MODE lines use the lower-case names, while the numeric keeps #Two_Words.
    EXPECT_EQ(Feed(":AOP JOIN #CHAN,#nowhere,,#Two_Words"),
              (Lines{":ChanServ MODE #chan +o AOP", ":ChanServ MODE #two_words +o AOP",
                     ":services.kestrune.net 328 AOP #Two_Words :u"}));
    // A JOIN from a nick the services do not know gives nothing.
    EXPECT_EQ(Feed(":NOSUCHNICK JOIN #chan"), Lines{});
}

}  // namespace
}  // namespace kestrune::testing
