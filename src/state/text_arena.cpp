#include "state/text_arena.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kestrune {

std::uint32_t TextArena::Allocate(std::size_t bytes) {
    const std::size_t units = UnitsOf(bytes);
    ++liveRecords_;
    if (std::uint32_t handle = freeHeads_[units]; handle != 0) {
        // A free record keeps the handle of the next free one of its size.
        std::memcpy(&freeHeads_[units], At(handle), sizeof handle);
        return handle;
    }
    if (nextUnit_ + units > kBlockUnits) {
        // The few units left at the end of the last block stay unused.
        blocks_.push_back(std::make_unique<std::uint64_t[]>(kBlockUnits));
        nextUnit_ = 0;
    }
    const std::size_t unit = (blocks_.size() - 1) * kBlockUnits + nextUnit_;
    nextUnit_ += units;
    return static_cast<std::uint32_t>(unit + 1);
}

void TextArena::Free(std::uint32_t handle, std::size_t bytes) {
    const std::size_t units = UnitsOf(bytes);
    std::memcpy(At(handle), &freeHeads_[units], sizeof handle);
    freeHeads_[units] = handle;
    if (--liveRecords_ != 0) return;
    blocks_.clear();
    blocks_.shrink_to_fit();
    nextUnit_ = kBlockUnits;
    std::fill(std::begin(freeHeads_), std::end(freeHeads_), 0u);
}

}  // namespace kestrune
