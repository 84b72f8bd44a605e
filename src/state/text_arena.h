#pragma once
// Small byte records packed into 64 KiB blocks, in 8-byte units, named by
// 32-bit handles: no per-record allocation header, and a holder of a record
// keeps 4 bytes instead of a pointer. A freed record waits on the free list
// of its size for the next record of that size, so a network that churns
// users reuses its space instead of growing; once every record is freed the
// blocks are given back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrune {

class TextArena {
public:
    static constexpr std::size_t kUnit = 8;
    static constexpr std::size_t kBlockUnits = 8192;  // 64 KiB
    // Largest record, in bytes.
    static constexpr std::size_t kMaxBytes = 264;

    // A handle to `bytes` (1..kMaxBytes) bytes; never 0.
    std::uint32_t Allocate(std::size_t bytes);
    // Frees a record allocated with the same size.
    void Free(std::uint32_t handle, std::size_t bytes);
    char* At(std::uint32_t handle) const {
        const std::uint32_t unit = handle - 1;
        return reinterpret_cast<char*>(blocks_[unit / kBlockUnits].get() + unit % kBlockUnits);
    }
    // Blocks held now, for tests and figures.
    std::size_t BlockCount() const { return blocks_.size(); }

private:
    static constexpr std::size_t kClasses = kMaxBytes / kUnit + 1;
    static std::size_t UnitsOf(std::size_t bytes) { return (bytes + kUnit - 1) / kUnit; }

    std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
    std::size_t nextUnit_ = kBlockUnits;  // in the last block; full when no block yet
    std::uint32_t freeHeads_[kClasses]{};  // per size in units: first free record, 0 none
    std::size_t liveRecords_ = 0;
};

}  // namespace kestrune
