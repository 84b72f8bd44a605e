// ChanServ dispatch, REGISTER, IDENTIFY, DROP, INFO and BANISH.
#include "services/nick/expiry.h"
#include "chanserv_fixture.h"

#include "services/nick/drop_nick.h"
#include "store/database_files.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

using ChanServRegister = ChanServTest;

// "registerx" is a near miss of a real command and "frobnicate" is invented. "banish" and
// "override" are staff words: JOE has default access, so they get the same unknown-command reply,
// unlike the BANISH fixture below, which raises ServicesAccess first.
TEST_F(ChanServRegister, UnknownAndStaffOnlyWordsGetTheUnknownCommandReply) {
    Owner("JOE");
    const char* const words[] = {"registerx", "frobnicate", "banish", "override"};
    for (const char* word : words) {
        EXPECT_EQ(Say("JOE", std::string(word) + " #chan x"),
                  Notices("JOE", {"Unknown command \"" + std::string(word) +
                                  "\".  Try /msg ChanServ help"}))
            << word;
    }
}

// Each case passes every check that comes before the one it fails. Cases run in check order: nick
// registered, nick identified, channel free, name starts with #, then password and description
// present.
TEST_F(ChanServRegister, RefusalsComeInOrderAndStoreNothing) {
    Owner("JOE");
    Registered("JOE", "#Chan");
    RegisterNick(h, "PAT");
    // PAT is registered but only recognised by address, so it passes the registration check and
    // fails the identification one.
    OwnerOnline(h, "PAT");   // recognised by address only
    Stranger("GUEST");
    const std::string usage = "/msg ChanServ REGISTER #channel <password> <description>";
    struct Case {
        const char* nick;
        const char* text;
        std::vector<std::string> replies;
    };
    // "#chan" finds "#Chan" regardless of case, and the reply names the stored spelling. A bare
    // REGISTER gets the name error rather than the syntax one, so the name is checked first.
    const Case cases[] = {
        {"GUEST", "REGISTER #new pw desc",
         {"Your nick has not been registered. For more information on how to register your "
          "nickname, please type: /msg NickServ help"}},
        {"PAT", "REGISTER #new pw desc",
         {"You must be identified to NickServ before registering channels."}},
        {"JOE", "REGISTER #chan pw desc", {"Channel #Chan is already registered."}},
        {"JOE", "REGISTER chan pw desc",
         {"Invalid channel name.  Channel name must begin with the # symbol."}},
        {"JOE", "REGISTER", {"Invalid channel name.  Channel name must begin with the # symbol."}},
        {"JOE", "REGISTER #new pw", {"Invalid syntax.", usage}},
        // Two blanks: an empty password would make a channel nobody can use.
        {"JOE", "REGISTER #new  desc words", {"Invalid syntax.", usage}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& text : c.replies) expected.push_back(Notice(c.nick, text));
        EXPECT_EQ(Say(c.nick, c.text), expected) << c.text;
        // The count stays at 1, the fixture's #Chan, after each refusal.
        EXPECT_EQ(table().ChannelCount, 1) << c.text;
    }
    // FindChannel returns 0 for a name it does not hold, which the slots numbered from 1 make
    // unambiguous.
    EXPECT_EQ(Find("#new"), 0);
}

TEST_F(ChanServRegister, RegisterStoresTheRecordAndIdentifiesTheFounder) {
    Owner("JOE");
    // The description keeps its double blank as typed.
    EXPECT_EQ(Say("JOE", "register #MyChan s3cret A place  to talk"),
              Notices("JOE", {"The channel #MyChan is now registered to you.",
                              "Your password is s3cret, write it down for further use.  Also, "
                              "passwords are CaSe SeNsItIvE."}));
    ASSERT_EQ(table().ChannelCount, 1);
    // The first registered channel occupies slot 1 of the table.
    const ChannelRecord& record = table().Channels[1];
    EXPECT_EQ(record.Name.view(), "#MyChan");
    EXPECT_EQ(record.Founder, FindNick(*h.engine->nicks, "JOE"));
    EXPECT_EQ(record.Password.view(), "s3cret");
    EXPECT_EQ(record.Description.view(), "A place  to talk");
    // The topic starts as a copy of the description, with the founder's nick as its setter.
    EXPECT_EQ(record.Topic.view(), "A place  to talk");
    EXPECT_EQ(record.TopicSetter.view(), "JOE");
    // Protect is the only option turned on at registration; the other five flags sum to 0.
    EXPECT_EQ(record.Protect, 1);
    EXPECT_EQ(record.LeaveOps + record.InviteOnly + record.Secret + record.Moderated +
                  record.Restrict + record.ServInChannel,
              0);
    // Registered takes the harness clock's time, and LastOpped starts at a zero DateTime.
    EXPECT_EQ(static_cast<DateTime>(record.Registered), h.clock.now);
    EXPECT_EQ(static_cast<DateTime>(record.LastOpped), 0.0);
    // The founder is identified to slot 1 at once, so no separate IDENTIFY is needed.
    EXPECT_EQ(h.user("JOE").IdentifiedChannel, 1);
    EXPECT_THAT(h.logged(), IsEmpty());
}

// The password is 26 letters. The reply echoes all 26, but only the first 20 are stored.
TEST_F(ChanServRegister, LongPasswordIsCutToTwentyAndIdentifiesWithThoseTwenty) {
    Owner("JOE");
    const std::string longPassword = "abcdefghijklmnopqrstuvwxyz";
    const auto replies = Say("JOE", "REGISTER #c " + longPassword + " desc");
    EXPECT_EQ(replies.at(1), Notice("JOE", "Your password is " + longPassword +
                                               ", write it down for further use.  Also, "
                                               "passwords are CaSe SeNsItIvE."));
    EXPECT_EQ(Chan("#c").Password.view(), longPassword.substr(0, 20));
    // Clearing the identification means the later success has to come from the IDENTIFY itself.
    h.user("JOE").IdentifiedChannel = 0;
    // The full 26-letter password fails, since it is compared against the 20 that were kept.
    EXPECT_EQ(Say("JOE", "IDENTIFY #c " + longPassword), Notices("JOE", {"Invalid password for #c."}));
    // The abbreviation ID is accepted, and so is the upper-cased name #C; the reply uses the
    // stored spelling #c.
    EXPECT_EQ(Say("JOE", "ID #C " + longPassword.substr(0, 20)),
              Notices("JOE", {"You now have founder access to #c"}));
    EXPECT_EQ(h.user("JOE").IdentifiedChannel, 1);
}

TEST_F(ChanServRegister, FullTableIsRefusedAndNothingIsWrittenPastIt) {
    Owner("JOE");
    // AddChannel fills the table directly with founder index 1. ASSERT_NE 0 shows each of the 256
    // adds got a slot.
    for (int k = 1; k <= 256; ++k) {
        ASSERT_NE(AddChannel(table(), *h.engine->nicks, "#c" + std::to_string(k), 1, "pw", "d",
                             h.clock.now),
                  0);
    }
    // The 257th channel is refused with a notice. The count stays at 256, and JOE is not
    // identified to anything.
    EXPECT_EQ(Say("JOE", "REGISTER #one-more pw desc"),
              Notices("JOE", {"Sorry, the channel database is full: no more channels can be "
                              "registered."}));
    EXPECT_EQ(table().ChannelCount, 256);
    EXPECT_EQ(h.user("JOE").IdentifiedChannel, 0);
}

TEST_F(ChanServRegister, AFullTableIsLogged) {
    Owner("JOE");
    for (int k = 1; k <= 256; ++k)
        AddChannel(table(), *h.engine->nicks, "#c" + std::to_string(k), 1, "pw", "d", h.clock.now);
    Say("JOE", "REGISTER #one-more pw desc");
    // The log line names both the table size and the channel that could not be added.
    EXPECT_EQ(h.logged().back(),
              "The channel database is full (256 channels): #one-more could not be registered.");
}

// ANN is not the founder, yet the password alone gives founder access.
TEST_F(ChanServRegister, IdentifyReplacesOnlyOnSuccess) {
    Owner("JOE");
    Registered("JOE", "#one");
    Registered("JOE", "#two");
    Owner("ANN");
    EXPECT_EQ(Say("ANN", "IDENTIFY #none chanpass"), Notices("ANN", {"#none is not registered."}));
    EXPECT_EQ(Say("ANN", "identify #one chanpass"),
              Notices("ANN", {"You now have founder access to #one"}));
    // The mixed-case "ChanPass" fails, so the password check is case-sensitive. A missing password
    // gets the same reply as a wrong one.
    EXPECT_EQ(Say("ANN", "identify #two ChanPass"), Notices("ANN", {"Invalid password for #two."}));
    EXPECT_EQ(Say("ANN", "identify #two"), Notices("ANN", {"Invalid password for #two."}));
    // Failed attempts leave the earlier identification to #one in place.
    EXPECT_EQ(h.user("ANN").IdentifiedChannel, 1);
    Say("ANN", "id #two chanpass");
    // A successful IDENTIFY replaces it, so a user holds one channel at a time.
    EXPECT_EQ(h.user("ANN").IdentifiedChannel, 2);
}

TEST_F(ChanServRegister, DropNeedsThePasswordAndLeavesNoStaleIdentification) {
    Owner("JOE");
    Registered("JOE", "#one");
    Registered("JOE", "#two");
    Registered("JOE", "#three");
    Owner("ANN");
    Owner("BOB");
    Say("ANN", "identify #one chanpass");
    Say("BOB", "identify #three chanpass");
    Say("JOE", "identify #one chanpass");

    // BOB is identified to #three, not to #one, so dropping #one asks for the password.
    EXPECT_EQ(Say("BOB", "DROP #one"),
              Notices("BOB", {"That command requires password authentication.",
                              "Retry after typing /msg ChanServ IDENTIFY #one <password>"}));
    EXPECT_EQ(Say("BOB", "DROP #gone"), Notices("BOB", {"The channel #gone is not registered."}));

    // With ServInChannel set, DROP also parts the channel, using the name exactly as typed. The
    // words after the name are ignored.
    Chan("#one").ServInChannel = 1;
    EXPECT_THAT(Say("JOE", "DROP #ONE and more"),
                ElementsAre(Notice("JOE", "Channel #one has been dropped successfully."),
                            ":ChanServ PART #ONE"));
    // Dropping slot 1 out of three moves the last channel, #three, into the freed slot rather than
    // shifting the others down.
    EXPECT_EQ(table().ChannelCount, 2);
    EXPECT_EQ(Find("#three"), 1);
    EXPECT_EQ(h.user("JOE").IdentifiedChannel, 0);
    // ANN proved #one, not whatever now sits in its slot; BOB follows #three.
    EXPECT_EQ(h.user("ANN").IdentifiedChannel, 0);
    EXPECT_EQ(h.user("BOB").IdentifiedChannel, 1);
    // ANN is not identified to #three even though its new slot number is the one ANN held before.
    EXPECT_EQ(Say("ANN", "DROP #three").at(0),
              Notice("ANN", "That command requires password authentication."));
    EXPECT_EQ(Say("BOB", "DROP #three"),
              Notices("BOB", {"Channel #three has been dropped successfully."}));
}

TEST_F(ChanServRegister, ExpiryAndNickDropCascadeLeaveNoStaleIdentification) {
    Owner("JOE");
    Owner("ANN");
    // The slots are #joe 1, #ann 2 and #last 3. BOB then identifies to slot 3.
    Registered("JOE", "#joe");
    Registered("ANN", "#ann");
    Registered("JOE", "#last");
    Owner("BOB");
    Say("BOB", "identify #last chanpass");
    // Dropping JOE deletes #joe and #last; ANN's #ann moves to slot 1.
    Say("ANN", "identify #ann chanpass");
    // DropNick removes JOE's nick and both channels he founded. BOB's identification to #last is
    // cleared, and ANN's follows #ann into slot 1.
    DropNick(*h.engine, h.engine->link, FindNick(*h.engine->nicks, "JOE"));
    EXPECT_EQ(table().ChannelCount, 1);
    EXPECT_EQ(h.user("BOB").IdentifiedChannel, 0);
    EXPECT_EQ(h.user("ANN").IdentifiedChannel, 1);

    // Slots are now #ann 1, #fresh 2 and #kept 3. BOB takes #kept and ANN #ann.
    Registered("ANN", "#fresh");
    Registered("ANN", "#kept");
    Say("BOB", "identify #kept chanpass");
    Say("ANN", "identify #ann chanpass");
    // Every channel is stamped with the current time before #ann is pushed one past
    // kExpiryThreshold, so only #ann can expire.
    for (const char* name : {"#ann", "#fresh", "#kept"}) Chan(name).LastOpped = h.clock.now;
    Chan("#ann").LastOpped = h.clock.now - kExpiryThreshold - 1;
    // #ann expires and the last channel, #kept, moves into its slot. ANN's identification is
    // cleared, and BOB's follows #kept to its new index.
    ExpireRecords(*h.engine, h.engine->link);   // #ann expires and #kept moves into its slot
    EXPECT_EQ(Find("#ann"), 0);
    EXPECT_EQ(h.user("ANN").IdentifiedChannel, 0);
    EXPECT_EQ(h.user("BOB").IdentifiedChannel, Find("#kept"));
}

TEST_F(ChanServRegister, InfoShowsTheRecord) {
    Owner("JOE");
    Registered("JOE", "#Chan");
    ChannelRecord& record = Chan("#chan");
    Stranger("GUEST");
    // These four lines open every INFO reply: the stored name, the founder with the user@host it
    // was recorded from, the last topic with its setter, and the description.
    const std::vector<std::string> head = {
        Notice("GUEST", "\002***\002 Info on #Chan"),
        Notice("GUEST", "Founder    : JOE (user@joe.example.org)"),
        Notice("GUEST", "Last Topic : A test channel (JOE)"),
        Notice("GUEST", "Description: A test channel"),
    };
    // expect wraps the lines that vary between the shared head and the end marker.
    auto expect = [&](std::vector<std::string> middle) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), middle.begin(), middle.end());
        lines.push_back(Notice("GUEST", "\002***\002 End of info"));
        return lines;
    };
    // The lookup ignores case but the header shows the stored spelling. Options lists only
    // protect. Registered shows a date and a time, while the zero LastOpped prints a date only.
    EXPECT_EQ(Say("GUEST", "INFO #CHAN"),
              expect({Notice("GUEST", "Options    : protect"),
                      Notice("GUEST", "Registered : 12/12/2026 14:30:05"),
                      Notice("GUEST", "Last opping: 30/12/1899")}));

    // Every flag is flipped and a URL is set. The URL line then comes before Options, and the
    // options print in the order leaveops, secret, moderated, inviteonly, restrict.
    record.Protect = 0;
    record.LeaveOps = record.Secret = record.Moderated = record.InviteOnly = record.Restrict = 1;
    record.Url = "http://example.org/";
    record.LastOpped = ToDateTime({2026, 12, 1, 0, 0, 0});
    EXPECT_EQ(Say("GUEST", "info #chan"),
              expect({Notice("GUEST", "URL        : http://example.org/"),
                      Notice("GUEST", "Options    : leaveops, secret, moderated, inviteonly, "
                                      "restrict"),
                      Notice("GUEST", "Registered : 12/12/2026 14:30:05"),
                      Notice("GUEST", "Last opping: 01/12/2026")}));

    record.LeaveOps = record.Secret = record.Moderated = record.InviteOnly = record.Restrict = 0;
    record.Url.clear();
    EXPECT_EQ(Say("GUEST", "info #chan").at(4), Notice("GUEST", "Options    : "));
    EXPECT_EQ(Say("GUEST", "info #none"), Notices("GUEST", {"#none is not registered."}));
}

// BOSS is an identified owner raised to ServicesAccess 2, the level at which BANISH is taken as a
// command instead of an unknown word.
class ChanServBanish : public ChanServTest {
protected:
    void SetUp() override {
        Owner("BOSS");
        h.user("BOSS").ServicesAccess = 2;
    }
};

TEST_F(ChanServBanish, BanishRegistersAChannelNobodyCanUse) {
    // A missing reason gets BANISH's own usage line, not REGISTER's.
    EXPECT_EQ(Say("BOSS", "BANISH #warez"),
              Notices("BOSS", {"Invalid syntax.", "Usage: BANISH #channel <reason>"}));
    // The reply is the Banishing line, the success notice, and a GLOBOPS from OperServ. The log
    // records BOSS's full nick!user@host.
    EXPECT_THAT(Say("BOSS", "banish #Warez copyright  trouble"),
                ElementsAre(Notice("BOSS", "Banishing #Warez"),
                            Notice("BOSS", "The channel #Warez has been successfully banished.  "
                                           "The only way to remove a banish is by using OVERRIDE "
                                           "and DROP."),
                            ":OperServ GLOBOPS :BOSS banished #Warez"));
    EXPECT_THAT(h.logged(), ElementsAre("BOSS!user@boss.example.org banished #Warez"));
    const ChannelRecord& record = Chan("#warez");
    // The banished record has an empty password, so no IDENTIFY can match it, as the last line of
    // this test shows.
    EXPECT_EQ(record.Password.view(), "");
    // The reason is kept after a fixed prefix, with its double blank as typed.
    EXPECT_EQ(record.Description.view(), "This channel may not be used: copyright  trouble");
    EXPECT_EQ(record.Topic.view(), "This channel is banished.  It cannot be used.");
    EXPECT_EQ(record.TopicSetter.view(), "ChanServ");
    EXPECT_EQ(record.Protect, 1);
    // BOSS ends up identified to the banished channel, as a founder would after REGISTER.
    EXPECT_EQ(h.user("BOSS").IdentifiedChannel, Find("#warez"));
    EXPECT_EQ(Say("BOSS", "info #warez").at(4), Notice("BOSS", "Options    : protect, banished"));
    EXPECT_EQ(Say("BOSS", "identify #warez "), Notices("BOSS", {"Invalid password for #Warez."}));
}

// Each case shows the Banishing line first and then the same refusal REGISTER would give.
TEST_F(ChanServBanish, BanishRunsTheRegisterRefusalsAfterItsFirstLine) {
    Registered("BOSS", "#taken");
    EXPECT_EQ(Say("BOSS", "BANISH #TAKEN reason"),
              Notices("BOSS", {"Banishing #TAKEN", "Channel #taken is already registered."}));
    EXPECT_EQ(Say("BOSS", "BANISH nohash reason"),
              Notices("BOSS", {"Banishing nohash",
                               "Invalid channel name.  Channel name must begin with the # symbol."}));
    // Dropping BOSS to Recognised leaves ServicesAccess at 2, so the refusal comes from the
    // NickServ check alone.
    h.user("BOSS").IdentState = IdentState::Recognised;
    EXPECT_EQ(Say("BOSS", "BANISH #other reason"),
              Notices("BOSS", {"Banishing #other",
                               "You must be identified to NickServ before registering channels."}));
    // Only #taken exists and nothing was logged, since a refused BANISH sends no GLOBOPS and no
    // log line.
    EXPECT_EQ(table().ChannelCount, 1);
    EXPECT_THAT(h.logged(), IsEmpty());
}

TEST_F(ChanServBanish, BanishOnAFullTableIsRefused) {
    for (int k = 1; k <= 256; ++k)
        AddChannel(table(), *h.engine->nicks, "#c" + std::to_string(k), 1, "pw", "d", h.clock.now);
    EXPECT_EQ(Say("BOSS", "BANISH #bad reason"),
              Notices("BOSS", {"Banishing #bad", "Sorry, the channel database is full: no more "
                                                 "channels can be registered."}));
    EXPECT_EQ(table().ChannelCount, 256);
    EXPECT_THAT(h.logged(), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing
