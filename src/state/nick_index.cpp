/*
 * Keeps one slot per online entry, holding the entry index under the hash of its folded nick. Nick
 * text is never stored here: First leaves it to the caller to confirm a key, while Find, Renumber
 * and Erase match on the index alone.
 */
#include "state/nick_index.h"

namespace kestrune {

NickIndex::NickIndex() = default;

void NickIndex::Clear() { table_.Clear(); }

void NickIndex::Insert(std::string_view key, std::uint32_t index) {
    table_.Insert(index, FlatSlotTable::Hash(key));
}

std::size_t NickIndex::Find(std::string_view key, std::uint32_t index) const {
    return table_.Probe(FlatSlotTable::Hash(key), [index](std::uint32_t at) { return at == index; });
}

void NickIndex::Renumber(std::string_view key, std::uint32_t from, std::uint32_t to) {
    const std::size_t at = Find(key, from);
    // An index not found under this key leaves the table as it is.
    if (table_.ValueAt(at) == 0) return;
    table_.SetValueAt(at, to);
}

void NickIndex::Erase(std::string_view key, std::uint32_t index) {
    const std::size_t at = Find(key, index);
    if (table_.ValueAt(at) == 0) return;
    table_.EraseAt(at);
}

}  // namespace kestrune
