#pragma once
// Entries 1 to count of a one-based table. Counts come from files that may be
// damaged, so a count above the table's room reads as the room, and no loop
// over the entries needs to clamp it by hand.
#include <algorithm>
#include <cstddef>

#include "store/stored_types.h"

namespace kestrune {

class FilledPositions {
public:
    FilledPositions(std::size_t count, std::size_t room) : last_(std::min(count, room)) {}

    class Iterator {
    public:
        explicit Iterator(std::size_t position) : position_(position) {}
        std::size_t operator*() const { return position_; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return position_ != other.position_; }

    private:
        std::size_t position_;
    };

    Iterator begin() const { return Iterator(1); }
    Iterator end() const { return Iterator(last_ + 1); }
    // The number of entries, the count as far as the room allows.
    std::size_t size() const { return last_; }

private:
    std::size_t last_;
};

// `for (std::size_t k : Filled(record.AopList, record.AopCount))`
template <typename T, std::size_t N>
FilledPositions Filled(const OneBased<T, N>& /*table*/, std::size_t count) {
    return FilledPositions(count, N);
}

}  // namespace kestrune
