#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/filled_positions.h"

namespace kestrune {
namespace {

std::vector<std::size_t> Walk(const FilledPositions& positions) {
    std::vector<std::size_t> walked;
    for (const std::size_t k : positions) walked.push_back(k);
    return walked;
}

// A damaged count must never lead a loop past the table's last entry.
TEST(FilledPositions, CountAboveTheRoomReadsAsTheRoom) {
    const OneBased<std::uint16_t, 4> table{};
    EXPECT_EQ(Walk(Filled(table, 0)), std::vector<std::size_t>{});
    EXPECT_EQ(Walk(Filled(table, 2)), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(Walk(Filled(table, 4)), (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(Walk(Filled(table, 255)), (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(Filled(table, 255).size(), 4u);
}

}  // namespace
}  // namespace kestrune
