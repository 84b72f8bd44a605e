// The slot table under the nick and host indexes: a cluster that runs past
// the last slot into the first must stay whole whatever member leaves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "state/flat_slot_table.h"

namespace kestrune {
namespace {

struct Entry {
    std::uint32_t value;
    std::uint32_t hash;
};

// Home slots 1022, 1023, 0 and 1 of the 1024 a fresh table has: the cluster
// runs from slot 1022 to slot 3, some entries at home past the wrap (which
// must stay), some away from home (which must move back into a gap).
const std::vector<Entry> kWrappingCluster = {
    {1, 1023}, {2, 0}, {3, 1022}, {4, 1023}, {5, 0}, {6, 1},
};

bool Holds(const FlatSlotTable& table, Entry entry) {
    const std::size_t at =
        table.Probe(entry.hash, [&](std::uint32_t value) { return value == entry.value; });
    return table.ValueAt(at) == entry.value;
}

TEST(FlatSlotTable, EveryOtherEntryStaysFoundWhicheverOneIsErased) {
    for (const Entry& erased : kWrappingCluster) {
        FlatSlotTable table;
        for (const Entry& entry : kWrappingCluster) table.Insert(entry.value, entry.hash);
        table.EraseAt(
            table.Probe(erased.hash, [&](std::uint32_t value) { return value == erased.value; }));
        for (const Entry& entry : kWrappingCluster) {
            EXPECT_EQ(Holds(table, entry), entry.value != erased.value)
                << "erased " << erased.value << ", looking for " << entry.value;
        }
    }
}

TEST(FlatSlotTable, GrowingKeepsEveryEntry) {
    FlatSlotTable table;
    std::vector<Entry> entries;
    // Far past half of the first 1024 slots, with many shared hashes.
    for (std::uint32_t i = 1; i <= 3000; ++i) entries.push_back({i, i % 700 * 2654435761u});
    for (const Entry& entry : entries) table.Insert(entry.value, entry.hash);
    for (const Entry& entry : entries) EXPECT_TRUE(Holds(table, entry)) << entry.value;
    EXPECT_FALSE(Holds(table, {3001, 5}));
}

}  // namespace
}  // namespace kestrune
