#pragma once
// The flat open-addressed table under the online users' indexes: 8-byte
// slots (a 32-bit value, 0 for empty, and the key's hash), linear probing
// without tombstones, at most half full. The owner keeps the keys; the table
// only follows a key's hash and lets the owner tell which value matches, so
// that a lookup touches one line of slots and then the one record it finds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrune {

class FlatSlotTable {
public:
    FlatSlotTable();

    static std::uint32_t Hash(std::string_view key);

    // Goes along the probe sequence of hash, offering each value stored under
    // that hash to matches(value), and stops at the first it accepts or at the
    // empty slot that ends the sequence. Returns where it stopped: ValueAt
    // there is 0 when nothing matched.
    template <class Matches>
    std::size_t Probe(std::uint32_t hash, const Matches& matches) const {
        std::size_t at = Home(hash);
        for (; slots_[at].value != 0; at = Next(at)) {
            if (slots_[at].hash == hash && matches(slots_[at].value)) break;
        }
        return at;
    }
    std::uint32_t ValueAt(std::size_t at) const { return slots_[at].value; }
    void SetValueAt(std::size_t at, std::uint32_t value) { slots_[at].value = value; }

    // value must not be 0.
    void Insert(std::uint32_t value, std::uint32_t hash);
    // Empties the slot at `at` (as Probe found it).
    void EraseAt(std::size_t at);
    void Clear();

private:
    struct Slot {
        std::uint32_t value;  // 0: empty
        std::uint32_t hash;
    };

    std::size_t Home(std::uint32_t hash) const { return hash & mask_; }
    std::size_t Next(std::size_t at) const { return (at + 1) & mask_; }
    void Place(Slot slot);
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace kestrune
