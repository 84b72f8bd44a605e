#pragma once
// The building blocks of the stored records. nicks.lst, chans.lst and
// services.ni are byte images of records built from these, so each type has
// exactly the size of its stored form and no padding.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "store/date_time.h"

namespace kestrune {

// The files store integers little-endian and the records are copied to and
// from disk as they lie in memory.
static_assert(std::endian::native == std::endian::little, "records are stored little-endian");
static_assert(sizeof(double) == 8, "DateTime is stored as an 8-byte IEEE double");

// A text with room for N bytes: one length byte, then the bytes. Assigning
// cuts the value to N and zeroes the unused room. A length byte above N (a
// damaged file) reads as N, so a text never reaches past its room.
template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    std::uint8_t length;
    char text[N];

    std::string_view view() const {
        return {text, std::min<std::size_t>(length, N)};
    }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return view().empty(); }
    std::size_t size() const { return view().size(); }
    static constexpr std::size_t room() { return N; }

    ShortString& operator=(std::string_view value) {
        const std::size_t kept = std::min(value.size(), N);
        if (kept > 0) std::memmove(text, value.data(), kept);
        std::memset(text + kept, 0, N - kept);
        length = static_cast<std::uint8_t>(kept);
        return *this;
    }
    void clear() { *this = std::string_view(); }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
};

// A DateTime kept as its 8 bytes, so that records may place it at any offset
// (chans.lst puts them 4 bytes off an 8-byte boundary).
struct StoredDateTime {
    unsigned char bytes[8];

    operator DateTime() const {
        DateTime value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    StoredDateTime& operator=(DateTime value) {
        std::memcpy(bytes, &value, sizeof value);
        return *this;
    }
};

// A fixed array addressed by positions 1..N, as the tables number their
// entries. Position 0 and positions above N do not exist.
template <class T, std::size_t N>
struct OneBased {
    T items[N];

    T& operator[](std::size_t position) {
        assert(position >= 1 && position <= N);
        return items[position - 1];
    }
    const T& operator[](std::size_t position) const {
        assert(position >= 1 && position <= N);
        return items[position - 1];
    }
    static constexpr std::size_t size() { return N; }
};

static_assert(sizeof(ShortString<30>) == 31);
static_assert(sizeof(StoredDateTime) == 8 && alignof(StoredDateTime) == 1);
static_assert(sizeof(OneBased<std::uint16_t, 64>) == 128);

}  // namespace kestrune
