// MemoServ LIST, READ, DEL and PURGE on the caller's own memos.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// joe, identified, holding memos from the senders given, all unread.
class MemoServReading : public ::testing::Test {
protected:
    void SetUp() override { IdentifiedOwner(h, "joe"); }

    // Adds each memo in order through AddMemo, so the senders become memos 1, 2 and so on, all
    // unread. A failed ASSERT here ends only this helper, not the test.
    void Give(std::vector<std::pair<std::string, std::string>> memos) {
        for (const auto& [sender, text] : memos) {
            ASSERT_TRUE(AddMemo(store(), joe(), sender, text));
        }
    }
    std::vector<std::string> Ask(std::string_view text) { return h.say("joe", "MemoServ", text); }
    NickStore& store() { return *h.engine->nicks; }
    std::uint16_t joe() { return FindNick(store(), "joe"); }
    // Looked up anew on each call, so it always reflects joe's record as it currently stands in
    // the table.
    NickRecord& record() { return store().NickTable[joe()]; }

    Harness h;
};

TEST_F(MemoServReading, ListShowsUnreadMarksAndChangesNothing) {
    Give({{"alice", "one"}, {"Bob", "two"}, {"[Global Memo]", "three"}});
    // Marks memo 2 as read by hand and lowers UnreadCount to match, so the list shows a read memo
    // without any READ.
    record().MemoUnread[2] = 0;
    record().UnreadCount = 2;
    // Unread memos carry a * before their number. LIST leaves both the flags and the count as they
    // were.
    EXPECT_THAT(Ask("list"),
                ElementsAre(":MemoServ NOTICE joe :\002Memo list for joe\002: To read, use command: READ <num>",
                            ":MemoServ NOTICE joe :   *1 alice",
                            ":MemoServ NOTICE joe :   2 Bob",
                            ":MemoServ NOTICE joe :   *3 [Global Memo]",
                            ":MemoServ NOTICE joe :End of list"));
    EXPECT_EQ(record().UnreadCount, 2);
    EXPECT_EQ(record().MemoUnread[1], 1);
}

TEST_F(MemoServReading, ListOfNoMemos) {
    // With no memos, only the header and the closing line are sent.
    EXPECT_THAT(Ask("LIST"),
                ElementsAre(":MemoServ NOTICE joe :\002Memo list for joe\002: To read, use command: READ <num>",
                            ":MemoServ NOTICE joe :End of list"));
}

TEST_F(MemoServReading, ReadShowsTheMemoAndMarksItReadOnce) {
    Give({{"alice", "one"}, {"bob", "see you at 12:30, ok?"}});
    // Reading the unread memo 2 drops UnreadCount from 2 to 1, and reading it again leaves the
    // count at 1.
    EXPECT_THAT(Ask("read 2"),
                ElementsAre(":MemoServ NOTICE joe :Memo 2 from bob.  To delete, use command: DEL 2",
                            ":MemoServ NOTICE joe :see you at 12:30, ok?"));
    EXPECT_EQ(record().UnreadCount, 1);
    EXPECT_EQ(record().MemoUnread[2], 0);
    Ask("read 2");
    EXPECT_EQ(record().UnreadCount, 1);
    // The number is echoed as typed.
    EXPECT_THAT(Ask("read 01"),
                ElementsAre(":MemoServ NOTICE joe :Memo 01 from alice.  To delete, use command: DEL 01",
                            ":MemoServ NOTICE joe :one"));
    // 01 is read as memo 1, which was still unread, so the count reaches 0.
    EXPECT_EQ(record().UnreadCount, 0);
}

TEST_F(MemoServReading, BadNumbersForReadAndDel) {
    Give({{"alice", "one"}, {"bob", "two"}});
    struct Case { const char* command; std::vector<std::string> replies; };
    // A missing number gets the usage lines, and a leading letter or a minus sign is not numeric.
    // 0 and numbers past the count are named as typed. 4294967298 is 2 to the 32nd plus 2, so a
    // 32-bit wrap would show memo 2; that value and trailing junk get no reply at all.
    const Case cases[] = {
        {"read", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: READ <number>"}},
        {"del", {":MemoServ NOTICE joe :Invalid syntax.", ":MemoServ NOTICE joe :Usage: DEL <number>"}},
        {"read x", {":MemoServ NOTICE joe :Invalid numeric value."}},
        {"del -1", {":MemoServ NOTICE joe :Invalid numeric value."}},
        {"read 0", {":MemoServ NOTICE joe :Error: No such memo 0"}},
        {"del 3", {":MemoServ NOTICE joe :Error: No such memo 3"}},
        {"read 003", {":MemoServ NOTICE joe :Error: No such memo 003"}},
        {"read 4294967298", {}},  // too big to be a number: no answer, and not memo 2
        {"read 1x", {}},
        {"del 2x", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(c.command), c.replies) << c.command;
    }
    // None of the bad commands read or deleted a memo.
    EXPECT_EQ(record().MemoCount, 2);
    EXPECT_EQ(record().UnreadCount, 2);
}

TEST_F(MemoServReading, DelMovesTheLastMemoIntoTheGap) {
    Give({{"a1", "t1"}, {"a2", "t2"}, {"a3", "t3"}, {"a4", "t4"}, {"a5", "t5"}});
    // Deleting memo 2 of 5 fills the gap with the last memo, so a5 becomes memo 2. The count drops
    // to 4 and the memo's slot in the shared pool is freed, leaving 4 in use.
    EXPECT_THAT(Ask("del 2"), ElementsAre(":MemoServ NOTICE joe :Memo 2 has been marked as deleted."));
    EXPECT_EQ(record().MemoCount, 4);
    EXPECT_EQ(record().UnreadCount, 4);
    EXPECT_THAT(Ask("read 2"),
                ElementsAre(":MemoServ NOTICE joe :Memo 2 from a5.  To delete, use command: DEL 2",
                            ":MemoServ NOTICE joe :t5"));
    EXPECT_EQ(store().MemoPoolCount, 4);
}

TEST_F(MemoServReading, DelOfAReadMemoKeepsTheUnreadCount) {
    // After memo 1 is read, only a2 is unread. Deleting the read memo leaves UnreadCount at 1, and
    // a2 moves into place 1 still marked unread.
    Give({{"a1", "t1"}, {"a2", "t2"}});
    Ask("read 1");
    Ask("del 1");
    EXPECT_EQ(record().UnreadCount, 1);
    EXPECT_EQ(Ask("list")[1], ":MemoServ NOTICE joe :   *1 a2");
}

TEST_F(MemoServReading, PurgeLeavesOtherNicksMemosIntact) {
    RegisterNick(h, "bob");
    const std::uint16_t bob = FindNick(store(), "bob");
    // bob's memos are added before and after joe's, so joe's three pool slots sit between them.
    ASSERT_TRUE(AddMemo(store(), bob, "carol", "before"));
    Give({{"a1", "t1"}, {"a2", "t2"}, {"a3", "t3"}});
    ASSERT_TRUE(AddMemo(store(), bob, "carol", "after"));
    // PURGE frees only joe's three slots and leaves bob's two in the pool. A second PURGE on the
    // empty list gives the same reply.
    EXPECT_THAT(Ask("purge"), ElementsAre(":MemoServ NOTICE joe :Your memo list has been purged."));
    EXPECT_EQ(record().MemoCount, 0);
    EXPECT_EQ(record().UnreadCount, 0);
    EXPECT_EQ(store().MemoPoolCount, 2);
    EXPECT_THAT(Ask("purge"), ElementsAre(":MemoServ NOTICE joe :Your memo list has been purged."));

    OwnerOnline(h, "bob");
    MarkIdentified(h, "bob");
    // bob's memo 2 is still the one added after joe's memos, so purging did not disturb his list.
    EXPECT_THAT(h.say("bob", "MemoServ", "read 2"),
                ElementsAre(":MemoServ NOTICE bob :Memo 2 from carol.  To delete, use command: DEL 2",
                            ":MemoServ NOTICE bob :after"));
}

TEST_F(MemoServReading, CommandsActOnTheCurrentNickNotTheIdentifiedOne) {
    // joe identified as joe, then took the nick bob, which is registered and
    // recognised by address: the memo commands still want identification.
    RegisterNick(h, "bob");
    ASSERT_TRUE(AddMemo(store(), FindNick(store(), "bob"), "carol", "for bob"));
    // The nick change moves joe's online entry to the nick bob; IdentState and IdentifiedNick come
    // along unchanged.
    h.feed(":joe NICK bob");
    h.take();
    h.user("bob").IdentState = IdentState::Recognised;
    EXPECT_THAT(h.say("bob", "MemoServ", "read 1"),
                ElementsAre(":MemoServ NOTICE bob :You must identify to your nick.  Type /msg NickServ "
                            "IDENTIFY <password>"));
    // The password of joe (IdentState 2 survives the nick change) does not
    // open bob's memos.
    h.user("bob").IdentState = IdentState::Identified;
    // This points IdentifiedNick at joe's record while the current nick is bob.
    h.user("bob").IdentifiedNick = FindNick(store(), "joe");
    // A zero index would not be another nick's record, so the case would prove nothing.
    ASSERT_NE(h.user("bob").IdentifiedNick, 0);
    EXPECT_THAT(h.say("bob", "MemoServ", "read 1"),
                ElementsAre(":MemoServ NOTICE bob :You must identify to your nick.  Type /msg NickServ "
                            "IDENTIFY <password>"));
    // Identified to bob itself.
    h.user("bob").IdentifiedNick = FindNick(store(), "bob");
    const auto lines = h.say("bob", "MemoServ", "read 1");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], ":MemoServ NOTICE bob :for bob");
}

}  // namespace
}  // namespace kestrune::testing
