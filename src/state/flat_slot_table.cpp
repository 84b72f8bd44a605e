#include "state/flat_slot_table.h"

#include <functional>

namespace kestrune {
namespace {

constexpr std::size_t kInitialSlots = 1024;

}  // namespace

FlatSlotTable::FlatSlotTable() { Clear(); }

void FlatSlotTable::Clear() {
    slots_.assign(kInitialSlots, Slot{});
    mask_ = kInitialSlots - 1;
    used_ = 0;
}

std::uint32_t FlatSlotTable::Hash(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

void FlatSlotTable::Place(Slot slot) {
    std::size_t at = Home(slot.hash);
    while (slots_[at].value != 0) at = Next(at);
    slots_[at] = slot;
}

// Half the slots at most in use, so that probe sequences stay short.
void FlatSlotTable::Insert(std::uint32_t value, std::uint32_t hash) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place(Slot{value, hash});
    ++used_;
}

// Without tombstones: the slots after the freed one that would no longer be
// reached from their home slot move back into the gap.
void FlatSlotTable::EraseAt(std::size_t gap) {
    if (gap >= slots_.size() || slots_[gap].value == 0) return;
    slots_[gap].value = 0;
    --used_;
    for (std::size_t at = Next(gap); slots_[at].value != 0; at = Next(at)) {
        const std::size_t home = Home(slots_[at].hash);
        const bool reachable = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (reachable) continue;
        slots_[gap] = slots_[at];
        slots_[at].value = 0;
        gap = at;
    }
}

void FlatSlotTable::Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.value != 0) Place(slot);
    }
}

}  // namespace kestrune
