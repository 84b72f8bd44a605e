// A nick holding the most memos a nick may hold keeps every one of them, read
// and unread, across a save and a load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/channel_table.h"
#include "store/database_files.h"
#include "store/nick_store.h"
#include "support/temp_dir.h"

namespace kestrune {
namespace {

TEST(FullMemoList, SixtyFourMemosSurviveASaveAndALoad) {
    testing::TempDir dir;
    auto nicks = std::make_unique<NickStore>();
    auto channels = std::make_unique<ChannelTable>();
    WriteSentinel(*nicks);
    const std::uint16_t joe = AddNick(*nicks, "joe", "secret", "joe@host", "Joe", 46000.5);
    nicks->NickTable[joe].MemoForward = joe;
    for (int m = 1; m <= 64; ++m) {
        ASSERT_TRUE(AddMemo(*nicks, joe, "sender" + std::to_string(m % 9), "memo " + std::to_string(m)));
    }
    // The first ten have been read.
    NickRecord& saved = nicks->NickTable[joe];
    for (std::size_t k = 1; k <= 10; ++k) saved.MemoUnread[k] = 0;
    saved.UnreadCount = 54;
    WriteDatabaseImages(dir.File(""), kMainDatabases, *nicks, *channels);

    auto loaded = std::make_unique<NickStore>();
    EXPECT_TRUE(LoadNickImage(dir.File("nicks.lst"), *loaded).empty());
    const NickRecord& record = loaded->NickTable[joe];
    ASSERT_EQ(record.MemoCount, 64);
    EXPECT_EQ(record.UnreadCount, 54);
    EXPECT_EQ(loaded->MemoPoolCount, 64);
    for (std::size_t k = 1; k <= 64; ++k) {
        EXPECT_EQ(loaded->MemoText[record.MemoSlots[k]].str(), "memo " + std::to_string(k)) << k;
        EXPECT_EQ(loaded->MemoSender[record.MemoSlots[k]].str(), "sender" + std::to_string(k % 9)) << k;
        EXPECT_EQ(record.MemoUnread[k], k <= 10 ? 0 : 1) << k;
    }
}

}  // namespace
}  // namespace kestrune
