#pragma once
// How many online users come from each host, in a flat open-addressed table
// (linear probing) with the host bytes inline, so that counting a clone among
// 100,000 users touches one or two cache lines.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrune {

class HostCounts {
public:
    // Hosts are compared byte for byte, up to this many bytes.
    static constexpr std::size_t kKeyRoom = 64;

    HostCounts();
    void Increment(std::string_view host);
    // The host must have been counted.
    void Decrement(std::string_view host);
    std::size_t Count(std::string_view host) const;
    void Clear();

private:
    struct Slot {
        std::uint32_t count;  // 0: empty
        std::uint32_t hash;
        std::uint8_t length;
        char key[kKeyRoom];
        bool Holds(std::uint32_t h, std::string_view k) const;
    };

    static std::uint32_t Hash(std::string_view key);
    std::size_t Home(std::uint32_t hash) const { return hash & mask_; }
    std::size_t Next(std::size_t at) const { return (at + 1) & mask_; }
    // The slot holding host, or the empty slot that ends its probe sequence.
    std::size_t Probe(std::string_view host, std::uint32_t hash) const;
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace kestrune
