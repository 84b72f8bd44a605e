#pragma once
// A JSON document written as it goes, with one value per line at the
// nesting of arrays and objects. Texts are stored bytes, written as UTF-8
// when they are valid UTF-8 and otherwise read as Latin-1 (see shown_text.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "store/date_time.h"

namespace kestrune {

class JsonWriter {
public:
    std::string Take() { return std::move(out_); }

    void Open(char bracket);
    void Close(char bracket);
    void Key(std::string_view key);
    void Text(std::string_view stored);
    template <typename Integer>
    void Number(Integer value) {
        if constexpr (std::is_signed_v<Integer>) {
            Signed(static_cast<std::int64_t>(value));
        } else {
            Unsigned(static_cast<std::uint64_t>(value));
        }
    }
    // Finite values only; rounded to three decimals.
    void Decimal(double value);
    void Bool(bool value);
    void Null();
    // Local time "yyyy-mm-ddThh:mm:ss"; null when never set.
    void Date(DateTime when);

    void TextField(std::string_view key, std::string_view stored) {
        Key(key);
        Text(stored);
    }
    void BoolField(std::string_view key, bool value) {
        Key(key);
        Bool(value);
    }
    void DateField(std::string_view key, DateTime when) {
        Key(key);
        Date(when);
    }
    template <typename Integer>
    void NumberField(std::string_view key, Integer value) {
        Key(key);
        Number(value);
    }

private:
    void Signed(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Separate();
    void Indent();
    void String(std::string_view stored);

    std::string out_;
    int depth_ = 0;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace kestrune
