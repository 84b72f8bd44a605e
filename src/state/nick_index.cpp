#include "state/nick_index.h"

#include <functional>

namespace kestrune {
namespace {

constexpr std::size_t kInitialSlots = 1024;

}  // namespace

NickIndex::NickIndex() { Clear(); }

void NickIndex::Clear() {
    slots_.assign(kInitialSlots, Slot{});
    mask_ = kInitialSlots - 1;
    used_ = 0;
}

std::uint32_t NickIndex::Hash(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

void NickIndex::Place(Slot slot) {
    std::size_t at = Home(slot.hash);
    while (slots_[at].index != 0) at = Next(at);
    slots_[at] = slot;
}

void NickIndex::Insert(std::string_view key, std::uint32_t index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place(Slot{index, Hash(key)});
    ++used_;
}

std::size_t NickIndex::Find(std::string_view key, std::uint32_t index) const {
    const std::uint32_t hash = Hash(key);
    for (std::size_t at = Home(hash); slots_[at].index != 0; at = Next(at)) {
        if (slots_[at].index == index && slots_[at].hash == hash) return at;
    }
    return slots_.size();
}

void NickIndex::Renumber(std::string_view key, std::uint32_t from, std::uint32_t to) {
    const std::size_t at = Find(key, from);
    if (at == slots_.size()) return;
    slots_[at].index = to;
}

// Linear probing without tombstones: the slots after the freed one that
// would no longer be reached from their home slot move back into the gap.
void NickIndex::Erase(std::string_view key, std::uint32_t index) {
    std::size_t gap = Find(key, index);
    if (gap == slots_.size()) return;
    slots_[gap].index = 0;
    --used_;
    for (std::size_t at = Next(gap); slots_[at].index != 0; at = Next(at)) {
        const std::size_t home = Home(slots_[at].hash);
        const bool reachable = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (reachable) continue;
        slots_[gap] = slots_[at];
        slots_[at].index = 0;
        gap = at;
    }
}

void NickIndex::Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index != 0) Place(slot);
    }
}

}  // namespace kestrune
