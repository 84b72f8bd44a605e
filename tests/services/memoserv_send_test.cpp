// MemoServ SEND, RECALL, FORWARD and IGNOREALL: memos between nicks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// joe and bob registered; joe identified and online, bob offline.
class MemoServSend : public ::testing::Test {
protected:
    // joe is identified and online, while Bob is registered but offline. Notices to Bob therefore
    // appear only in tests that bring him online.
    void SetUp() override {
        IdentifiedOwner(h, "joe");
        RegisterNick(h, "Bob");
    }
    std::vector<std::string> Ask(std::string_view text) { return h.say("joe", "MemoServ", text); }
    NickStore& store() { return *h.engine->nicks; }
    NickRecord& record(std::string_view nick) { return store().NickTable[FindNick(store(), nick)]; }
    // k is the memo number as users see it, counting from 1. MemoSlots maps it to the slot in the
    // store's shared MemoText and MemoSender pools.
    std::string TextOf(std::string_view nick, std::size_t k) {
        const NickRecord& r = record(nick);
        return store().MemoText[r.MemoSlots[k]].str();
    }
    std::string SenderOf(std::string_view nick, std::size_t k) {
        const NickRecord& r = record(nick);
        return store().MemoSender[r.MemoSlots[k]].str();
    }

    Harness h;
};

TEST_F(MemoServSend, SendStoresAnUnreadMemoFromTheCallersNick) {
    // Everything after the nick is the memo text, kept whole with its colon and double blank. The
    // reply names Bob as registered, not as typed.
    EXPECT_THAT(Ask("send bob Hello there:  two blanks"),
                ElementsAre(":MemoServ NOTICE joe :Memo has been sent to user Bob"));
    EXPECT_EQ(record("bob").MemoCount, 1);
    EXPECT_EQ(record("bob").UnreadCount, 1);
    EXPECT_EQ(record("bob").MemoUnread[1], 1);
    EXPECT_EQ(SenderOf("bob", 1), "joe");
    EXPECT_EQ(TextOf("bob", 1), "Hello there:  two blanks");
}

TEST_F(MemoServSend, SyntaxAndRefusals) {
    RegisterNick(h, "quiet");
    record("quiet").IgnoreMemos = 1;
    struct Case { const char* command; std::vector<std::string> replies; };
    // Both syntax errors get the same usage lines, and unknown nicks are named lowercased. A nick
    // with IgnoreMemos set refuses the memo. Without staff rights, %global is just an unregistered
    // nick.
    const Case cases[] = {
        {"send", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: SEND <nickname> <text>"}},
        {"send bob", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: SEND <nickname> <text>"}},
        {"send NoBody hi", {":MemoServ NOTICE joe :Nick nobody not registered"}},
        {"send QUIET hi", {":MemoServ NOTICE joe :User quiet does not receive memos. Sorry."}},
        // Without Services Administrator rights %global is a nick like any other.
        {"send %GLOBAL hi", {":MemoServ NOTICE joe :Nick %global not registered"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.command), c.replies) << c.command;
    // None of the refused sends put anything in the pool.
    EXPECT_EQ(store().MemoPoolCount, 0);
}

TEST_F(MemoServSend, MemoTextAndSenderAreCutToTheirRoom) {
    const std::string longText(300, 'x');
    Ask("send bob " + longText);
    // A 300-character text is stored as its first 240 characters.
    EXPECT_EQ(TextOf("bob", 1), std::string(240, 'x'));
}

TEST_F(MemoServSend, NewMemoNoticeToTheNamedNickWhenOnline) {
    OwnerOnline(h, "Bob");  // recognised by address: state 1
    // BOB is typed, but the notice goes to the online Bob. While he is only recognised, it adds a
    // reminder to identify first; the number is his new memo count.
    EXPECT_THAT(Ask("send BOB hi"),
                ElementsAre(":MemoServ NOTICE joe :Memo has been sent to user Bob",
                            ":MemoServ NOTICE Bob :New memo from joe.  To get: /msg MemoServ read 1 "
                            "after you identify to NickServ"));
    MarkIdentified(h, "bob");
    // Once Bob is identified he gets the plain notice, now for memo 2.
    EXPECT_THAT(Ask("send bob again"),
                ElementsAre(":MemoServ NOTICE joe :Memo has been sent to user Bob",
                            ":MemoServ NOTICE Bob :New memo from joe.  To get: /msg MemoServ read 2"));
}

TEST_F(MemoServSend, ForwardedMemoLandsWithTheTargetAndNoticeGoesToTheNamedNick) {
    RegisterNick(h, "Carol");
    // carol already holds one memo, so the forwarded memo becomes her memo 2.
    ASSERT_TRUE(AddMemo(store(), FindNick(store(), "carol"), "x", "older"));
    record("bob").MemoForward = FindNick(store(), "carol");
    OwnerOnline(h, "Bob");
    MarkIdentified(h, "bob");
    // The sender is told about the forwarding, and the reply names Carol. The new-memo notice
    // still goes to Bob, carrying carol's memo number, and bob keeps no copy.
    EXPECT_THAT(Ask("send bob for carol"),
                ElementsAre(":MemoServ NOTICE joe :Forwarding to Carol",
                            ":MemoServ NOTICE joe :Memo has been sent to user Carol",
                            ":MemoServ NOTICE Bob :New memo from joe.  To get: /msg MemoServ read 2"));
    EXPECT_EQ(record("bob").MemoCount, 0);
    EXPECT_EQ(TextOf("carol", 2), "for carol");
}

TEST_F(MemoServSend, ForwardingFollowsOneStepAndIgnoreIsTheTargets) {
    RegisterNick(h, "Carol");
    RegisterNick(h, "Dave");
    // Only one forwarding step is followed: a memo to bob lands with carol even though carol
    // forwards to dave.
    record("bob").MemoForward = FindNick(store(), "carol");
    record("carol").MemoForward = FindNick(store(), "dave");
    Ask("send bob one step");
    EXPECT_EQ(record("carol").MemoCount, 1);
    EXPECT_EQ(record("dave").MemoCount, 0);

    // The ignore flag checked is carol's, the target's, yet the refusal names bob as typed.
    record("carol").IgnoreMemos = 1;
    EXPECT_THAT(Ask("send bob refused"),
                ElementsAre(":MemoServ NOTICE joe :Forwarding to Carol",
                            ":MemoServ NOTICE joe :User bob does not receive memos. Sorry."));
}

TEST_F(MemoServSend, EightMemosFromOneSenderThenRefusedUntilOneIsDeleted) {
    // Eight memos from joe reach the per-sender limit on bob's list.
    for (int i = 1; i <= 8; ++i) {
        ASSERT_THAT(Ask("send bob memo " + std::to_string(i)),
                    ElementsAre(":MemoServ NOTICE joe :Memo has been sent to user Bob"));
    }
    const std::string refusal =
        "Sorry, but you have sent 8 memos to this user already.  You cannot send any more.";
    EXPECT_THAT(Ask("send bob memo 9"), ElementsAre(":MemoServ NOTICE joe :" + refusal));
    // The sender is compared folded: JOE is joe.
    EXPECT_THAT(h.say("JOE", "MemoServ", "send bob memo 9"),
                ElementsAre(":MemoServ NOTICE JOE :" + refusal));
    // Neither refusal stored a memo.
    EXPECT_EQ(record("bob").MemoCount, 8);

    // Somebody else may still write.
    IdentifiedOwner(h, "eve");
    // The limit counts per sender, so eve's memo is accepted as bob's ninth.
    EXPECT_THAT(h.say("eve", "MemoServ", "send bob from eve"),
                ElementsAre(":MemoServ NOTICE eve :Memo has been sent to user Bob"));

    OwnerOnline(h, "bob");
    MarkIdentified(h, "bob");
    // Deleting memo 3 leaves bob with 8 memos, 7 of them from joe, so joe may write again and the
    // new memo is number 9.
    h.say("bob", "MemoServ", "del 3");
    EXPECT_THAT(Ask("send bob memo 9"),
                ElementsAre(":MemoServ NOTICE joe :Memo has been sent to user Bob",
                            ":MemoServ NOTICE Bob :New memo from joe.  To get: /msg MemoServ read 9"));
}

TEST_F(MemoServSend, FullListOf64IsRefused) {
    // 64 memos fill bob's list, whoever sent them.
    for (int i = 1; i <= 64; ++i) {
        ASSERT_TRUE(AddMemo(store(), FindNick(store(), "bob"), "s" + std::to_string(i), "t"));
    }
    EXPECT_THAT(Ask("send bob one more"),
                ElementsAre(":MemoServ NOTICE joe :Sorry, but the user who you are trying to send a "
                            "memo to already has a full memo list. Please try again later."));
    EXPECT_EQ(record("bob").MemoCount, 64);
}

TEST_F(MemoServSend, FullMemoStoreRefusesWithoutLosingMemos) {
    // 4096 memos spread over 64 nicks fill the pool.
    for (int n = 0; n < 64; ++n) {
        const std::uint16_t index = RegisterNick(h, "filler" + std::to_string(n));
        for (int i = 0; i < 64; ++i) ASSERT_TRUE(AddMemo(store(), index, "x", "y"));
    }
    ASSERT_EQ(store().MemoPoolCount, 4096);
    EXPECT_THAT(Ask("send bob hi"),
                ElementsAre(":MemoServ NOTICE joe :Sorry, but there is no room left for new memos. "
                            "Please try again later."));
    // The refused memo takes no slot and removes no existing memo.
    EXPECT_EQ(record("bob").MemoCount, 0);
    EXPECT_EQ(record("filler0").MemoCount, 64);
    EXPECT_EQ(store().MemoPoolCount, 4096);
}

// Reaching either limit is logged for the administrator.
TEST_F(MemoServSend, FullListsAreLogged) {
    // bob's 64 memos make the next send hit the list-full case, which is logged with Bob's
    // registered spelling.
    for (int i = 1; i <= 64; ++i) AddMemo(store(), FindNick(store(), "bob"), "s", "t");
    Ask("send bob one more");
    EXPECT_EQ(h.logged().back(),
              "The memo list of Bob is full (64 memos): a memo from joe was refused.");
    // Another 63 nicks with 64 memos each add 4032 slots to bob's 64, reaching 4096.
    for (int n = 0; n < 63; ++n) {
        const std::uint16_t index = RegisterNick(h, "filler" + std::to_string(n));
        for (int i = 0; i < 64; ++i) AddMemo(store(), index, "x", "y");
    }
    ASSERT_EQ(store().MemoPoolCount, 4096);
    // joe's own list has room, so this send runs into the store limit instead, which is logged
    // with both sender and target.
    Ask("send joe hi");
    EXPECT_EQ(h.logged().back(),
              "The memo store is full (4096 memos): a memo from joe to joe was refused.");
}

// ---- %global

class MemoServGlobal : public MemoServSend {
protected:
    // Sets the two things %global depends on: the services level and the IRC operator flag.
    void MakeStaff(int level, bool oper) {
        OnlineUser& joe = h.user("joe");
        joe.ServicesAccess = static_cast<std::int8_t>(level);
        joe.IsOper = oper;
    }
};

TEST_F(MemoServGlobal, AdministratorsMemoEveryNickWithRoom) {
    RegisterNick(h, "full");
    for (int i = 0; i < 64; ++i) AddMemo(store(), FindNick(store(), "full"), "x", "y");
    record("bob").IgnoreMemos = 1;
    MakeStaff(2, true);
    // MemoServ ops itself around a notice to the host masks, then stores the memo for each
    // registered nick with room. bob gets it despite IgnoreMemos and joe, the sender, gets one
    // too. full is skipped without a reply.
    EXPECT_THAT(Ask("send %GLOBAL Maintenance at 12:00"),
                ElementsAre(":MemoServ MODE MemoServ +o",
                            ":MemoServ NOTICE $*.net,$*.com,$*.org :[Global Memo] Maintenance at 12:00",
                            ":MemoServ MODE MemoServ -o"));
    for (const char* nick : {"joe", "bob"}) {
        ASSERT_EQ(record(nick).MemoCount, 1) << nick;
        EXPECT_EQ(SenderOf(nick, 1), "[Global Memo]");
        EXPECT_EQ(TextOf(nick, 1), "Maintenance at 12:00");
    }
    EXPECT_EQ(record("full").MemoCount, 64);
}

TEST_F(MemoServGlobal, NeedsLevelTwoAndOperator) {
    struct Case { int level; bool oper; };
    // Level 1, a missing operator flag, or the ignored level -1 each turn %global back into an
    // unregistered nick. Level 3 with the flag gets the three broadcast lines.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{-1, true}}) {
        MakeStaff(c.level, c.oper);
        EXPECT_THAT(Ask("send %global hi"),
                    ElementsAre(":MemoServ NOTICE joe :Nick %global not registered"))
            << c.level << c.oper;
    }
    MakeStaff(3, true);
    EXPECT_THAT(Ask("send %global hi"), ::testing::SizeIs(3));
}

TEST_F(MemoServGlobal, FullMemoStoreIsReportedToTheSender) {
    const std::uint16_t filler = RegisterNick(h, "filler");
    // 63 nicks of 64 memos take 4032 slots, then filler is topped up to 4095, leaving one free
    // slot.
    for (int n = 0; n < 4095 / 64; ++n) {
        const std::uint16_t index = RegisterNick(h, "f" + std::to_string(n));
        for (int i = 0; i < 64; ++i) AddMemo(store(), index, "x", "y");
    }
    while (store().MemoPoolCount < 4095) AddMemo(store(), filler, "x", "y");
    MakeStaff(2, true);
    // joe takes the last free slot. The other two nicks, Bob and filler, miss out, and a fourth
    // line after the broadcast reports them.
    const auto lines = Ask("send %global hi");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], ":MemoServ NOTICE joe :The memo store is full: 2 nick(s) did not get the global memo.");
    EXPECT_EQ(record("joe").MemoCount, 1);
    EXPECT_EQ(store().MemoPoolCount, 4096);
}

// ---- RECALL

TEST_F(MemoServSend, RecallDeletesTheHighestNumberedMemoFromTheCaller) {
    OwnerOnline(h, "bob");
    MarkIdentified(h, "bob");
    h.take();
    IdentifiedOwner(h, "eve");
    // Once these four sends are done, bob's list holds memos from joe, eve, joe and eve as memos 1
    // to 4.
    Ask("send bob first");
    h.say("eve", "MemoServ", "send bob from eve");
    Ask("send bob second");
    h.say("eve", "MemoServ", "send bob eve again");
    // Deleting memo 2 moves memo 4 (eve) into 2; joe's memos are 1 and 3.
    h.say("bob", "MemoServ", "del 2");
    // RECALL deletes joe's highest-numbered memo, 3, and since it is the last memo nothing moves.
    // The reply and the notice both use the nick as typed, leaving first and eve again.
    EXPECT_THAT(Ask("recall BOB"),
                ElementsAre(":MemoServ NOTICE joe :The last memo you sent to BOB was deleted.",
                            ":MemoServ NOTICE BOB :Memo 3 from joe has been recalled."));
    EXPECT_EQ(record("bob").MemoCount, 2);
    EXPECT_EQ(TextOf("bob", 1), "first");
    EXPECT_EQ(TextOf("bob", 2), "eve again");
    // The next RECALL finds memo 1, and eve again moves into its place. A third RECALL finds no
    // memo from joe.
    EXPECT_THAT(Ask("recall bob"),
                ElementsAre(":MemoServ NOTICE joe :The last memo you sent to bob was deleted.",
                            ":MemoServ NOTICE bob :Memo 1 from joe has been recalled."));
    EXPECT_THAT(Ask("recall bob"), ElementsAre(":MemoServ NOTICE joe :You did not send a memo to that user."));
    EXPECT_EQ(TextOf("bob", 1), "eve again");
}

TEST_F(MemoServSend, RecallSyntaxAndForwarding) {
    RegisterNick(h, "Carol");
    record("bob").MemoForward = FindNick(store(), "carol");
    // bob forwards to carol, so this memo becomes carol's memo 1.
    Ask("send bob to carol");
    struct Case { const char* command; std::vector<std::string> replies; };
    const Case cases[] = {
        {"recall", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: RECALL <nickname>"}},
        {"recall nobody", {":MemoServ NOTICE joe :That nick is not registered."}},
        // No forwarding is followed: the memo sits with carol.
        {"recall bob", {":MemoServ NOTICE joe :You did not send a memo to that user."}},
        {"recall carol", {":MemoServ NOTICE joe :The last memo you sent to carol was deleted.",
                          ":MemoServ NOTICE carol :Memo 1 from joe has been recalled."}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.command), c.replies) << c.command;
}

// ---- FORWARD and IGNOREALL

TEST_F(MemoServSend, ForwardNeedsTheTargetsPassword) {
    struct Case { const char* command; std::vector<std::string> replies; };
    // A missing argument gets the usage lines. The password is compared case-sensitively, and the
    // refusal names the nick as registered.
    const Case cases[] = {
        {"forward", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: FORWARD <nick> <password>"}},
        {"forward bob", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: FORWARD <nick> <password>"}},
        {"forward nobody pw", {":MemoServ NOTICE joe :Nick nobody is not registered."}},
        {"forward bob SECRET1", {":MemoServ NOTICE joe :Invalid password for \002Bob\002"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.command), c.replies) << c.command;
    // After these failures joe's MemoForward still holds his own index, which means no forwarding.
    EXPECT_EQ(record("joe").MemoForward, FindNick(store(), "joe"));

    // With the right password the forward is set, and the reply echoes BOB as typed.
    EXPECT_THAT(Ask("forward BOB secret1"),
                ElementsAre(":MemoServ NOTICE joe :Memos now forward to nick BOB"));
    EXPECT_EQ(record("joe").MemoForward, FindNick(store(), "bob"));
    IdentifiedOwner(h, "eve");
    // eve's memo to joe goes to Bob, while the new-memo notice goes to joe, the nick that was
    // named and is online.
    EXPECT_THAT(h.say("eve", "MemoServ", "send joe hi"),
                ElementsAre(":MemoServ NOTICE eve :Forwarding to Bob",
                            ":MemoServ NOTICE eve :Memo has been sent to user Bob",
                            ":MemoServ NOTICE joe :New memo from eve.  To get: /msg MemoServ read 1"));

    // Forwarding to oneself ends forwarding.
    EXPECT_THAT(Ask("forward joe secret1"), ElementsAre(":MemoServ NOTICE joe :Memos now forward to nick joe"));
    EXPECT_EQ(record("joe").MemoForward, FindNick(store(), "joe"));
}

TEST_F(MemoServSend, ForwardToABanishedNickNeverMatchesItsEmptyPassword) {
    // An empty stored password never matches, whatever password is given.
    record("bob").Password = "";
    EXPECT_THAT(Ask("forward bob x"), ElementsAre(":MemoServ NOTICE joe :Invalid password for \002Bob\002"));
}

TEST_F(MemoServSend, IgnoreAllOnAndOff) {
    IdentifiedOwner(h, "eve");
    struct Case { const char* command; const char* reply; int ignore; };
    // ON and OFF are accepted in any letter case. Anything else, or no argument, gets the syntax
    // reply and usage and leaves the flag as the previous case set it.
    const Case cases[] = {
        {"ignoreall ON", "You will not receive any memos from now on, or until you use IGNOREALL OFF.", 1},
        {"ignoreall maybe", "Invalid syntax.", 1},
        {"ignoreall Off", "You will now receive memos.", 0},
        {"ignoreall", "Invalid syntax.", 0},
    };
    for (const Case& c : cases) {
        const auto lines = h.say("eve", "MemoServ", c.command);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], std::string(":MemoServ NOTICE eve :") + c.reply) << c.command;
        if (lines.size() > 1) {
            EXPECT_EQ(lines[1], ":MemoServ NOTICE eve :Usage: IGNOREALL {on|off}");
        }
        EXPECT_EQ(record("eve").IgnoreMemos, c.ignore) << c.command;
    }
    h.say("eve", "MemoServ", "ignoreall on");
    // With IgnoreMemos turned on again, eve refuses joe's memo.
    EXPECT_THAT(Ask("send eve hi"), ElementsAre(":MemoServ NOTICE joe :User eve does not receive memos. Sorry."));
}

}  // namespace
}  // namespace kestrune::testing
