#pragma once
// The online users' nicks by their folded form: one 8-byte slot (entry index
// and key hash) per entry in a flat open-addressed table (linear probing).
// A lookup among 100,000 users touches one line of this table and then the
// entry it finds, whose folded nick confirms the match. Several entries may
// share a folded nick (the server tells "a[" and "a{" apart, FoldCase does
// not); a lookup returns the lowest index among them, which is the first in
// table order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrune {

class NickIndex {
public:
    NickIndex();
    void Insert(std::string_view key, std::uint32_t index);
    void Erase(std::string_view key, std::uint32_t index);
    // The entry at `from` now sits at `to`.
    void Renumber(std::string_view key, std::uint32_t from, std::uint32_t to);
    // Lowest index holding key; 0 when none. keyOf(index) gives the folded
    // nick of an entry.
    template <class KeyOf>
    std::uint32_t First(std::string_view key, const KeyOf& keyOf) const {
        const std::uint32_t hash = Hash(key);
        std::uint32_t first = 0;
        for (std::size_t at = Home(hash); slots_[at].index != 0; at = Next(at)) {
            const Slot& slot = slots_[at];
            if (slot.hash != hash || (first != 0 && slot.index > first)) continue;
            if (keyOf(slot.index) == key) first = slot.index;
        }
        return first;
    }
    void Clear();

private:
    struct Slot {
        std::uint32_t index;  // 0: empty
        std::uint32_t hash;
    };

    static std::uint32_t Hash(std::string_view key);
    std::size_t Home(std::uint32_t hash) const { return hash & mask_; }
    std::size_t Next(std::size_t at) const { return (at + 1) & mask_; }
    // The slot holding index; the table's size when absent.
    std::size_t Find(std::string_view key, std::uint32_t index) const;
    void Place(Slot slot);
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace kestrune
