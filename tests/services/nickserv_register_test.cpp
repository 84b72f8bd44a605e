// NickServ REGISTER, IDENTIFY, DROP, the dispatch and the password gate.
#include "nickserv_fixture.h"

#include "services/nick/enforcement.h"
#include "services/nick/expiry.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace kestrune::testing {
namespace {

using NickServRegister = NickServTest;

TEST_F(NickServRegister, DerivesFirstAccessMaskFromHost) {
    struct Case { const char* host; const char* mask; };
    const Case cases[] = {
        {"10.1.2.3", "joe@10.1.2.*"},
        {"10.1.2.3.4", "joe@10.1.2.*"},
        {"ppp23.dial.example.org", "joe@*.example.org"},
        {"a.b.example.com", "joe@*.example.com"},
        {"example.com", "joe@example.com"},
        {"localhost", "joe@localhost"},
        {"123.example.com", "joe@*.example.com"},     // digit first, but not an address
        {"10.1.2", "joe@*.1.2"},                      // too few parts for an address
        {"2001:db8::1", "joe@2001:db8::1"},
    };
    for (const Case& c : cases) {
        // A fresh harness per case gives each registration an empty table, so the record always
        // lands in slot 1.
        Harness fresh;
        fresh.introduce("Joe", "~joe", c.host);
        // take() discards the lines from introducing Joe, so only the REGISTER reply is compared.
        fresh.take();
        fresh.feed(":Joe PRIVMSG NickServ :register secret1");
        EXPECT_EQ(fresh.take(),
                  Notices("Joe", {std::string("\"Joe\" is now registered under your account: ") + c.mask,
                                  "Your password is secret1.  Remember, passwords are CASe SensiTiVe.",
                                  "Also, if you do not use your nick for 21 days, it will be "
                                  "automatically dropped."}))
            << c.host;
        // Records are numbered from 1, and so are access masks; 0 is what Find and IdentifiedNick
        // hold when there is no record.
        const NickRecord& record = fresh.engine->nicks->NickTable[1];
        EXPECT_EQ(record.AccessCount, 1) << c.host;
        EXPECT_EQ(record.AccessMasks[1].view(), c.mask) << c.host;
    }
}

TEST_F(NickServRegister, CreatesRecordAndIdentifiesWithoutModeLine) {
    Connect("Joe", "~joe", "host.example.com", "Joe Bloggs");
    // Clearing IdentifiedNick first shows that REGISTER itself sets it.
    h.user("Joe").IdentifiedNick = 0;
    const auto lines = Say("Joe", "register Secret1");
    // Registering identifies the caller without the SVSMODE +r line that IDENTIFY sends.
    EXPECT_THAT(lines, Not(Contains(HasSubstr("SVSMODE"))));

    ASSERT_EQ(store().NickCount, 1);
    // Lookup ignores case; the record keeps the nick as the user spelled it.
    const NickRecord& record = Rec("joe");
    EXPECT_EQ(record.Nick.view(), "Joe");
    EXPECT_EQ(record.Password.view(), "Secret1");
    EXPECT_EQ(record.RealName.view(), "Joe Bloggs");
    EXPECT_EQ(record.LastAddress.view(), "joe@host.example.com");
    // A new record starts with memo forwarding on, memos not ignored and no enforcement countdown.
    EXPECT_EQ(record.MemoForward, 1);
    EXPECT_EQ(record.IgnoreMemos, 0);
    EXPECT_EQ(record.EnforceCounter, 0);
    // Both timestamps come from the harness clock at the moment of registering.
    EXPECT_EQ(static_cast<DateTime>(record.Registered), h.clock.now);
    EXPECT_EQ(static_cast<DateTime>(record.LastSeen), h.clock.now);
    EXPECT_EQ(h.user("Joe").IdentState, IdentState::Identified);
    EXPECT_EQ(h.user("Joe").IdentifiedNick, 1);

    // The owner may drop at once.
    EXPECT_EQ(Say("Joe", "drop"), Notices("Joe", {"Dropped nick Joe"}));
    EXPECT_EQ(store().NickCount, 0);
}

TEST_F(NickServRegister, RefusesMissingPasswordOrNickAsPassword) {
    Connect("Joe");
    // A missing password and the nick itself, in any case, all get the same four-line usage text.
    const auto usage = Notices("Joe", {
        "Invalid syntax.",
        "Usage: /msg NickServ register <password>",
        "For example, /msg NickServ register ChosenPassword",
        "You may not use your nickname as your password, because it would make your nick more "
        "vulnerable to hacking.",
    });
    EXPECT_EQ(Say("Joe", "register"), usage);
    EXPECT_EQ(Say("Joe", "register jOE"), usage);
    EXPECT_EQ(Say("Joe", "REGISTER joe"), usage);
    // None of the three attempts created a record.
    EXPECT_EQ(store().NickCount, 0);
}

TEST_F(NickServRegister, RefusesRegisteredNick) {
    Register("Joe", "secret1");
    h.feed(":Joe QUIT :bye");
    // The registered check ignores case, so JOE cannot register over Joe, and the first password
    // stays.
    Connect("JOE");
    EXPECT_EQ(Say("JOE", "register other1"), Notices("JOE", {"Nick already registered"}));
    EXPECT_EQ(Rec("joe").Password.view(), "secret1");
    EXPECT_EQ(store().NickCount, 1);
}

// A password longer than the stored 20 characters would be cut and never
// match again.
TEST_F(NickServRegister, RefusesPasswordLongerThanStored) {
    Connect("Joe");
    // A 21-character password is refused before anything is stored; exactly 20 characters are
    // accepted.
    EXPECT_EQ(Say("Joe", "register 123456789012345678901"),
              Notices("Joe", {"Passwords may be at most 20 characters long."}));
    EXPECT_EQ(store().NickCount, 0);
    EXPECT_THAT(Say("Joe", "register 12345678901234567890"), Contains(HasSubstr("is now registered")));
}

TEST_F(NickServRegister, RefusesWhenTableIsFull) {
    // A nonzero index from AddNick means the record was added; 511 records fill the table.
    for (int i = 1; i <= 511; ++i)
        ASSERT_NE(AddNick(store(), "n" + std::to_string(i), "pw", "u@h", "r", h.clock.now), 0);
    Connect("Joe");
    EXPECT_EQ(Say("Joe", "register secret1"),
              Notices("Joe", {"Sorry, the nick database is full: no more nicks can be registered."}));
    EXPECT_EQ(store().NickCount, 511);
    EXPECT_EQ(Find("Joe"), 0);
    // The refused caller is left unidentified.
    EXPECT_EQ(h.user("Joe").IdentState, IdentState::Unknown);
}

// The administrator learns that the network has outgrown the table.
TEST_F(NickServRegister, AFullTableIsLogged) {
    for (int i = 1; i <= 511; ++i)
        ASSERT_NE(AddNick(store(), "n" + std::to_string(i), "pw", "u@h", "r", h.clock.now), 0);
    Connect("Joe");
    Say("Joe", "register secret1");
    // The log line carries the table's count and the nick that was refused.
    EXPECT_EQ(h.logged().back(), "The nick database is full (511 nicks): Joe could not register.");
}

using NickServIdentify = NickServTest;

TEST_F(NickServIdentify, RefusesSyntaxUnknownNickAndWrongPassword) {
    Register("Joe", "Secret1");
    Connect("Ann", "ann", "ann.example.net");
    EXPECT_EQ(Say("Ann", "identify"),
              Notices("Ann", {"Invalid syntax.",
                              "Usage: /msg NickServ identify [<nickname>] password"}));
    EXPECT_EQ(Say("Ann", "identify nobody pw"),
              Notices("Ann", {"Nick \002nobody\002  isn't registered.  Try /msg NickServ help"}));
    // With one argument the word is the password, and the caller's current nick (Ann) is looked
    // up.
    EXPECT_EQ(Say("Ann", "identify pw"),
              Notices("Ann", {"Nick \002Ann\002  isn't registered.  Try /msg NickServ help"}));
    // The nick is found ignoring case and the refusal shows the stored spelling, while the
    // password comparison respects case.
    EXPECT_EQ(Say("Ann", "identify JOE secret1"),
              Notices("Ann", {"Incorrect password for \002Joe\002"}));
    EXPECT_EQ(h.user("Ann").IdentState, IdentState::Unknown);
    EXPECT_EQ(h.user("Ann").IdentifiedNick, 0);
}

TEST_F(NickServIdentify, AcceptsPasswordForCurrentNick) {
    Register("Joe", "Secret1");
    h.feed(":Joe QUIT :bye");
    Connect("Joe", "jb", "other.example.net", "Joseph");
    // The three forms are password only, the short alias ID, and an explicit nick in a different
    // case.
    for (const char* command : {"identify Secret1", "id Secret1", "IDENTIFY joe Secret1"}) {
        // State and counter are reset before each form, so every pass proves both identification
        // and the counter reset on its own.
        h.user("Joe").IdentState = IdentState::NotRecognised;
        Rec("joe").EnforceCounter = 7;
        const auto lines = Say("Joe", command);
        // The acceptance quotes the nick as typed when one is given (only the third form starts
        // with 'I'); otherwise it quotes the current nick.
        const std::string accepted = std::string("Password accepted for nick \002") +
                                     (command[0] == 'I' ? "joe" : "Joe") + "\002";
        // Identifying to the nick the connection holds also sends SVSMODE +r.
        EXPECT_EQ(lines, (std::vector<std::string>{Notice("Joe", accepted),
                                                    ":NickServ SVSMODE Joe +r"}))
            << command;
        EXPECT_EQ(h.user("Joe").IdentState, IdentState::Identified) << command;
        EXPECT_EQ(h.user("Joe").IdentifiedNick, Find("joe")) << command;
        EXPECT_EQ(Rec("joe").EnforceCounter, 0) << command;
    }
    // Identifying copies the connection's current user@host and real name into the record.
    EXPECT_EQ(Rec("joe").LastAddress.view(), "jb@other.example.net");
    EXPECT_EQ(Rec("joe").RealName.view(), "Joseph");
}

// Knowing the password of one nick opens no other: the connection holding
// someone else's nick A identifies to its own nick B, and A stays closed.
TEST_F(NickServIdentify, AnotherNickDoesNotOpenTheCurrentOne) {
    Register("Victim", "victimpw");
    h.feed(":Victim QUIT :bye");
    Register("Mallory", "mallorypw", "evil.example.net");
    // The connection registered as Mallory renames itself to Victim's nick; take() then drops the
    // lines so far.
    h.feed(":Mallory NICK Victim");
    h.take();

    const auto lines = Say("Victim", "identify Mallory mallorypw");
    // Identifying to a nick other than the one held sends no SVSMODE.
    EXPECT_EQ(lines, Notices("Victim", {"Password accepted for nick \002Mallory\002"}));
    EXPECT_EQ(h.user("Victim").IdentState, IdentState::Identified);
    // The connection counts as Identified, but IdentifiedNick points at Mallory's record, not at
    // the nick it holds.
    EXPECT_EQ(h.user("Victim").IdentifiedNick, Find("Mallory"));

    const auto gate = Notices("Victim", {"Password authentication needed for that command:",
                                         "Retry after typing /msg NickServ identify <password>"});
    // SET and ACCESS refuse with the "needed" wording and DROP with "required"; afterwards
    // Victim's password and single access mask are unchanged.
    EXPECT_EQ(Say("Victim", "set passwd stolen"), gate);
    EXPECT_EQ(Say("Victim", "access add *@*"), gate);
    EXPECT_EQ(Say("Victim", "drop"),
              Notices("Victim", {"Password authentication required for that command:",
                                 "Retry after typing /msg NickServ identify <password>"}));
    EXPECT_EQ(Rec("Victim").Password.view(), "victimpw");
    EXPECT_EQ(Rec("Victim").AccessCount, 1);

    // Nor are the nick's memos open to it.
    h.user("Victim").FloodCount = 0;
    // MemoServ keeps the same rule for the held nick's memos.
    h.feed(":Victim PRIVMSG MemoServ :list");
    EXPECT_EQ(h.take(), (std::vector<std::string>{
                            ":MemoServ NOTICE Victim :You must identify to your nick.  Type /msg "
                            "NickServ IDENTIFY <password>"}));
}

TEST_F(NickServIdentify, RunsStaffAuthorization) {
    Register("Admin", "adminpw");
    // StaffLevel 2 on an IRC operator's record gives ServicesAccess 2 on identifying, which
    // OperServ announces as Services Administrator to the nick in upper case.
    Rec("Admin").StaffLevel = 2;
    h.user("Admin").IsOper = true;
    h.user("Admin").IdentState = IdentState::NotRecognised;
    const auto lines = Say("Admin", "identify adminpw");
    EXPECT_THAT(lines, Contains(":OperServ NOTICE ADMIN :Authorization Acknowledged. User now has "
                                "\002Services Administrator\002 access."));
    EXPECT_EQ(h.user("Admin").ServicesAccess, 2);
}

// The enforcer put on the nick by the countdown leaves on time even when the
// owner identifies meanwhile; otherwise it would hold the nick for good.
TEST_F(NickServIdentify, LeavesEnforcerHoldOnItsTimer) {
    Register("Joe", "secret1");
    h.feed(":Joe NICK Joe2");
    // A counter of 240 marks a hold in progress; identifying from Joe2 leaves it untouched.
    Rec("joe").EnforceCounter = 240;
    Say("Joe2", "identify Joe secret1");
    EXPECT_EQ(Rec("joe").EnforceCounter, 240);
}

using NickServDrop = NickServTest;

TEST_F(NickServDrop, RefusesUnregisteredAndUnidentified) {
    Connect("Ann");
    EXPECT_EQ(Say("Ann", "drop"), Notices("Ann", {"Nick Ann not registered"}));

    Register("Joe", "secret1");
    // Being recognised by address alone does not pass DROP's gate.
    h.user("Joe").IdentState = IdentState::Recognised;  // recognised by address only
    EXPECT_EQ(Say("Joe", "drop"),
              Notices("Joe", {"Password authentication required for that command:",
                              "Retry after typing /msg NickServ identify <password>"}));
    EXPECT_EQ(store().NickCount, 1);
}

// Dropping a nick moves the last record into its slot; online users'
// references to nick indexes move with it.
TEST_F(NickServDrop, OnlineReferencesFollowMovedRecords) {
    Register("First", "pw1");
    Register("Second", "pw2");
    Register("Third", "pw3");
    // Find returns 1-based slots in registration order: First 1, Second 2, Third 3.
    ASSERT_EQ(Find("Third"), 3);
    // Second's reference is set explicitly so its unchanged value can be checked after the drop.
    h.user("Second").IdentifiedNick = Find("Second");

    EXPECT_EQ(Say("First", "drop"), Notices("First", {"Dropped nick First"}));
    // Dropping slot 1 moves Third from slot 3 into slot 1. Third's IdentifiedNick follows from 3
    // to 1, First's becomes 0, and Second's, which did not move, stays 2.
    EXPECT_EQ(Find("Third"), 1);
    EXPECT_EQ(h.user("First").IdentifiedNick, 0);
    EXPECT_EQ(h.user("Second").IdentifiedNick, 2);
    EXPECT_EQ(h.user("Third").IdentifiedNick, 1);
    // Third still owns Third, and nobody else.
    EXPECT_EQ(Say("Third", "set kill on"),
              Notices("Third", {"Your nick kill enforce switch is now \002ON\002"}));
    EXPECT_EQ(Rec("Third").KillEnforce, 1);
}

// The channels the dropped nick founded go too; the channel moved into a
// freed slot stays the one its identified users proved they own.
TEST_F(NickServDrop, OnlineChannelReferencesFollowMovedChannels) {
    Register("First", "pw1");
    Register("Second", "pw2");
    ChannelTable& channels = *h.engine->channels;
    // Each channel has one founding nick: #first lands in slot 1 and #second in slot 2.
    AddChannel(channels, store(), "#first", Find("First"), "cpw", "d", h.clock.now);
    AddChannel(channels, store(), "#second", Find("Second"), "cpw", "d", h.clock.now);
    h.user("First").IdentifiedChannel = 1;
    h.user("Second").IdentifiedChannel = 2;

    Say("First", "drop");
    // Dropping First also removes #first and moves #second into slot 1; the channel references
    // follow, 1 to 0 and 2 to 1.
    ASSERT_EQ(channels.ChannelCount, 1);
    EXPECT_EQ(channels.Channels[1].Name.view(), "#second");
    EXPECT_EQ(h.user("First").IdentifiedChannel, 0);
    EXPECT_EQ(h.user("Second").IdentifiedChannel, 1);
}

TEST_F(NickServDrop, ExpiryBringsOnlineReferencesAlong) {
    Register("Old", "pw1");
    Register("Young", "pw2");
    // 1814401 seconds is 21 days (1814400) plus one, just past the 21-day limit REGISTER
    // announces, so only Old expires.
    Rec("Old").LastSeen = h.clock.now - 1814401.0;
    ExpireRecords(*h.engine, h.engine->link);
    // Young moves from slot 2 to 1 and its online reference moves with it, while Old's is cleared.
    ASSERT_EQ(Find("Young"), 1);
    EXPECT_EQ(h.user("Old").IdentifiedNick, 0);
    EXPECT_EQ(h.user("Young").IdentifiedNick, 1);
    // Old's connection no longer has a record to act on.
    EXPECT_EQ(Say("Old", "set kill on"), Notices("Old", {"Your nick isn't registered."}));
}

TEST_F(NickServDrop, HeldNickLosesItsEnforcer) {
    Register("Joe", "secret1");
    Rec("joe").EnforceCounter = 240;
    // With a hold in progress, the reply to DROP includes a QUIT issued under the nick Joe.
    const auto lines = Say("Joe", "drop");
    EXPECT_THAT(lines, Contains(StartsWith(":Joe QUIT :*******ATTENTION")));
    EXPECT_EQ(store().NickCount, 0);
}

using NickServDispatch = NickServTest;

TEST_F(NickServDispatch, UnknownAndStaffOnlyWords) {
    Connect("Joe");
    // The unknown word is echoed in lower case.
    EXPECT_EQ(Say("Joe", "FooBar x"),
              Notices("Joe", {"Unknown command \"foobar\".  Try /msg NickServ help"}));
    // BANISH and OVERRIDE are answered like unknown words for a user without staff access.
    EXPECT_EQ(Say("Joe", "banish Someone"),
              Notices("Joe", {"Unknown command \"banish\".  Try /msg NickServ help"}));
    EXPECT_EQ(Say("Joe", "override"),
              Notices("Joe", {"Unknown command \"override\".  Try /msg NickServ help"}));
    // SIDENTIFY gets no reply at all, with arguments or without.
    EXPECT_THAT(Say("Joe", "sidentify a b c"), IsEmpty());
    EXPECT_THAT(Say("Joe", "SIDENTIFY"), IsEmpty());
}

}  // namespace
}  // namespace kestrune::testing
