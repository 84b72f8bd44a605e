#pragma once
// The one reader of decimal numbers typed by people and sent by the server.
// Callers differ in what may precede the digits and in the range they take;
// they say so in a DecimalRule and decide themselves what each outcome means.
#include <cstdint>
#include <limits>
#include <string_view>

namespace kestrune {

enum class DecimalSigns { None, Minus, PlusOrMinus };

struct DecimalRule {
    bool skipBlanks = false;  // leading blanks, as the list editor has them
    DecimalSigns signs = DecimalSigns::None;
    std::int64_t low = std::numeric_limits<std::int32_t>::min();
    std::int64_t high = std::numeric_limits<std::int32_t>::max();
};

// Missing: nothing there. NotNumeric: it does not start like a number (a sign
// alone counts here). Malformed: it starts like one but something follows the
// digits, or it lies outside the rule's range.
enum class NumberWord { Missing, NotNumeric, Malformed, Number };

struct DecimalWord {
    NumberWord kind = NumberWord::Missing;
    std::int64_t value = 0;  // only meaningful for Number
};

DecimalWord ReadDecimal(std::string_view text, const DecimalRule& rule = {});

}  // namespace kestrune
