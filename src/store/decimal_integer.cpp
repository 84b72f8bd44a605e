/*
 * Reads one decimal integer that fills the whole text after any allowed blanks and sign, and
 * classifies the outcome. The digits build an unsigned size, and the sign and the rule's range are
 * applied after it is complete.
 */
#include "store/decimal_integer.h"

namespace kestrune {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DecimalWord ReadDecimal(std::string_view text, const DecimalRule& rule) {
    std::size_t i = 0;
    if (rule.skipBlanks) {
        while (i < text.size() && text[i] == ' ') ++i;
    }
    // Empty text, or blanks alone when they are skipped, is Missing.
    if (i == text.size()) return {NumberWord::Missing};
    bool negative = false;
    const char first = text[i];
    if ((first == '-' && rule.signs != DecimalSigns::None) ||
        (first == '+' && rule.signs == DecimalSigns::PlusOrMinus)) {
        negative = first == '-';
        ++i;
    }
    // A sign the rule refuses is not a digit either, so "+5" under Minus is NotNumeric.
    if (i == text.size() || !IsDigit(text[i])) return {NumberWord::NotNumeric};
    // The size counted without sign; one past the largest 64-bit value still
    // fits, so that the smallest negative one can be read.
    constexpr std::uint64_t kLargest = std::uint64_t{1} << 63;
    std::uint64_t size = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return {NumberWord::Malformed};
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // This keeps size × 10 + digit at or below 2^63, so "-9223372036854775808" just fits.
        if (size > (kLargest - digit) / 10) return {NumberWord::Malformed};
        size = size * 10 + digit;
    }
    // 2^63 exists only as a negative value.
    if (!negative && size == kLargest) return {NumberWord::Malformed};
    // Unsigned negation wraps, and the conversion gives the negative value.
    const std::int64_t value = negative ? static_cast<std::int64_t>(0 - size)
                                        : static_cast<std::int64_t>(size);
    if (value < rule.low || value > rule.high) return {NumberWord::Malformed};
    return {NumberWord::Number, value};
}

}  // namespace kestrune
