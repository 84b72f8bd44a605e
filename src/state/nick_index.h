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

#include "state/flat_slot_table.h"

namespace kestrune {

class NickIndex {
public:
    NickIndex();
    void Insert(std::string_view key, std::uint32_t index);
    void Erase(std::string_view key, std::uint32_t index);
    // The entry at `from` now sits at `to`.
    void Renumber(std::string_view key, std::uint32_t from, std::uint32_t to);
    // Lowest index holding key; 0 when none. holdsKey(index) tells whether
    // the entry at index has key as its folded nick.
    template <class HoldsKey>
    std::uint32_t First(std::string_view key, const HoldsKey& holdsKey) const {
        std::uint32_t first = 0;
        table_.Probe(FlatSlotTable::Hash(key), [&](std::uint32_t index) {
            if ((first == 0 || index < first) && holdsKey(index)) first = index;
            return false;  // every entry of the key is looked at
        });
        return first;
    }
    void Clear();

private:
    // The slot holding index; its value is 0 when absent.
    std::size_t Find(std::string_view key, std::uint32_t index) const;

    FlatSlotTable table_;
};

}  // namespace kestrune
