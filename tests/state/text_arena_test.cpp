#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "state/text_arena.h"

namespace kestrune::testing {
namespace {

TEST(TextArena, AFreedRecordIsReusedByTheNextOfItsSize) {
    struct Case {
        std::size_t freed;
        std::size_t next;
        bool reused;
    };
    const std::vector<Case> cases = {
        {5, 5, true},
        {5, 8, true},  // the same number of 8-byte units
        {8, 9, false},
        {264, 260, true},
        {264, 1, false},
    };
    for (const Case& c : cases) {
        TextArena arena;
        const std::uint32_t kept = arena.Allocate(16);  // keeps the arena from emptying
        const std::uint32_t freed = arena.Allocate(c.freed);
        arena.Free(freed, c.freed);
        const std::uint32_t next = arena.Allocate(c.next);
        EXPECT_EQ(next == freed, c.reused) << c.freed << " then " << c.next;
        EXPECT_NE(next, kept);
    }
}

// Records keep their bytes while others come and go around them, the space
// stays what the records alive at the peak need, and an emptied arena gives
// its blocks back.
TEST(TextArena, ChurnKeepsRecordsWholeAndTheArenaBounded) {
    std::mt19937 random(2025);
    TextArena arena;
    struct Live {
        std::uint32_t handle;
        std::string bytes;
    };
    std::vector<Live> live;
    std::size_t peakBlocks = 0;
    for (int step = 0; step < 200000; ++step) {
        if (live.size() < 20000 && random() % 2 == 0) {
            const std::size_t size = 1 + random() % TextArena::kMaxBytes;
            std::string bytes(size, static_cast<char>('a' + step % 26));
            const std::uint32_t handle = arena.Allocate(size);
            ASSERT_NE(handle, 0u);
            std::memcpy(arena.At(handle), bytes.data(), size);
            live.push_back({handle, std::move(bytes)});
        } else if (!live.empty()) {
            const std::size_t k = random() % live.size();
            ASSERT_EQ(std::string(arena.At(live[k].handle), live[k].bytes.size()), live[k].bytes);
            arena.Free(live[k].handle, live[k].bytes.size());
            live[k] = std::move(live.back());
            live.pop_back();
        }
        if (step == 100000) peakBlocks = arena.BlockCount();
    }
    // 20,000 records of 136 bytes on average fill about 45 blocks; the second
    // half of the run reuses what the first half freed.
    EXPECT_LE(arena.BlockCount(), peakBlocks + 2);
    EXPECT_LE(arena.BlockCount(), 60u);
    for (const Live& record : live) arena.Free(record.handle, record.bytes.size());
    EXPECT_EQ(arena.BlockCount(), 0u);
    EXPECT_NE(arena.Allocate(1), 0u);
}

}  // namespace
}  // namespace kestrune::testing
