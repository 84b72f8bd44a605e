// Memos across a restart: what the owner is told after a save and a load is
// what it was told before, and a save after the load writes the same bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/persistence.h"
#include "store/database_files.h"
#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

std::string UnreadNotice(int unread) {
    return ":MemoServ NOTICE joe :You have " + std::to_string(unread) +
           " new memo(s). To get, type \"/msg NickServ IDENTIFY <password>\" and then "
           "\"/msg MemoServ list\"";
}

class MemoRestart : public ::testing::Test {
protected:
    void SetUp() override {
        IdentifiedOwner(h, "joe");
        IdentifiedOwner(h, "ann");
        for (const char* text : {"one", "two", "three"}) {
            ASSERT_TRUE(AddMemo(*h.engine->nicks, FindNick(*h.engine->nicks, "joe"), "ann", text));
        }
    }

    // Saves, loads the files again as a restart would, and checks that a
    // second save writes what the first did.
    void Restart() {
        ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
        const std::string saved = ReadFile(h.dir.File("nicks.lst"));
        LoadDatabases(*h.engine);
        ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
        EXPECT_TRUE(ReadFile(h.dir.File("nicks.lst")) == saved) << "the load changed nicks.lst";
    }

    NickRecord& joe() { return h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "joe")]; }

    Harness h;
};

TEST_F(MemoRestart, DeletingAnUnreadMemoLeavesNoFlagForTheLoadToCount) {
    h.say("joe", "MemoServ", "READ 3");
    h.say("joe", "MemoServ", "DEL 1");  // unread; memo 3 (read) takes its number
    ASSERT_EQ(joe().UnreadCount, 1);
    Restart();
    EXPECT_EQ(joe().UnreadCount, 1);
    EXPECT_EQ(joe().MemoUnread[3], 0);

    h.feed(":joe AWAY :");
    EXPECT_THAT(h.take(), Contains(UnreadNotice(1)));
    h.say("joe", "MemoServ", "READ 2");
    Restart();
    h.feed(":joe AWAY :");
    EXPECT_THAT(h.take(), Not(Contains(::testing::HasSubstr("new memo(s)"))));
}

// Files written before the deletion cleared its flag carry one past the memos
// held; the load does not count it.
TEST_F(MemoRestart, AFlagLeftBeyondTheMemosByAnEarlierVersionIsCleared) {
    joe().MemoUnread[1] = 0;
    joe().MemoUnread[2] = 0;
    joe().MemoCount = 2;  // as DEL 3 used to leave it: flag 3 still set
    ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
    LoadDatabases(*h.engine);
    EXPECT_EQ(joe().UnreadCount, 0);
    EXPECT_EQ(joe().MemoUnread[3], 0);
}

// Every memo command, one after another: a restart after each changes nothing.
TEST_F(MemoRestart, EveryMemoCommandSurvivesASaveAndALoad) {
    const char* commands[][2] = {
        {"joe", "LIST"},           {"joe", "READ 2"},          {"joe", "DEL 1"},
        {"ann", "SEND joe hello"}, {"ann", "RECALL joe"},      {"ann", "SEND joe again"},
        {"joe", "FORWARD ann"},    {"ann", "SEND joe fwd"},    {"joe", "FORWARD joe"},
        {"joe", "IGNOREALL ON"},   {"ann", "SEND joe lost"},   {"joe", "IGNOREALL OFF"},
        {"joe", "DEL 2"},          {"ann", "READ 1"},          {"joe", "PURGE"},
        {"ann", "DEL 1"},
    };
    for (const auto& [from, command] : commands) {
        h.say(from, "MemoServ", command);
        Restart();
        if (HasFailure()) FAIL() << "after " << from << ": " << command;
    }
}

}  // namespace
}  // namespace kestrune::testing
