/*
 * Checks ReadDecimal against three rules that differ in leading blanks, allowed signs and range.
 * Each word is expected to read as Missing, NotNumeric, Malformed or Number, with a value given
 * only for Number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "store/decimal_integer.h"

namespace kestrune {
namespace {

// The default rule skips no blanks and takes no sign. The cases show its range accepts 2147483647
// and refuses 2147483648.
constexpr DecimalRule kDigitsOnly{};
// Leading blanks are skipped, so "   " counts as Missing. Either sign may come before the digits,
// but a blank between sign and digit makes "- 5" NotNumeric.
constexpr DecimalRule kTyped{.skipBlanks = true, .signs = DecimalSigns::PlusOrMinus};
// Only '-' is allowed, and the range is the full int64. "18446744073709551626" also goes past
// uint64, so overflow while accumulating must read as Malformed.
constexpr DecimalRule kStamp{.signs = DecimalSigns::Minus,
                             .low = std::numeric_limits<std::int64_t>::min(),
                             .high = std::numeric_limits<std::int64_t>::max()};

struct DecimalCase {
    const char* name;
    DecimalRule rule;
    std::string text;
    NumberWord kind;
    std::int64_t value;
};

// Each caller's rule against the words that tell the rules apart.
TEST(Decimal, RulesDecideWhatPrecedesTheDigitsAndTheRange) {
    // A non-digit before the first digit gives NotNumeric. Digits followed by anything, including
    // a trailing blank, or digits out of range give Malformed.
    const DecimalCase cases[] = {
        {"digits", kDigitsOnly, "", NumberWord::Missing, 0},
        {"digits", kDigitsOnly, "42", NumberWord::Number, 42},
        {"digits", kDigitsOnly, "x1", NumberWord::NotNumeric, 0},
        {"digits", kDigitsOnly, "-1", NumberWord::NotNumeric, 0},
        {"digits", kDigitsOnly, " 1", NumberWord::NotNumeric, 0},
        {"digits", kDigitsOnly, "1x", NumberWord::Malformed, 0},
        {"digits", kDigitsOnly, "2147483647", NumberWord::Number, 2147483647},
        {"digits", kDigitsOnly, "2147483648", NumberWord::Malformed, 0},
        {"digits", kDigitsOnly, "99999999999999999999999", NumberWord::Malformed, 0},
        {"typed", kTyped, "   ", NumberWord::Missing, 0},
        {"typed", kTyped, "  +7", NumberWord::Number, 7},
        {"typed", kTyped, "-2147483648", NumberWord::Number, -2147483648LL},
        {"typed", kTyped, "-2147483649", NumberWord::Malformed, 0},
        {"typed", kTyped, "-", NumberWord::NotNumeric, 0},
        {"typed", kTyped, "- 5", NumberWord::NotNumeric, 0},
        {"typed", kTyped, "5 ", NumberWord::Malformed, 0},
        {"stamp", kStamp, "+5", NumberWord::NotNumeric, 0},
        {"stamp", kStamp, "-9223372036854775808", NumberWord::Number,
         std::numeric_limits<std::int64_t>::min()},
        {"stamp", kStamp, "9223372036854775807", NumberWord::Number,
         std::numeric_limits<std::int64_t>::max()},
        {"stamp", kStamp, "9223372036854775808", NumberWord::Malformed, 0},
        {"stamp", kStamp, "18446744073709551626", NumberWord::Malformed, 0},
    };
    for (const DecimalCase& c : cases) {
        const DecimalWord read = ReadDecimal(c.text, c.rule);
        EXPECT_EQ(read.kind, c.kind) << c.name << " '" << c.text << "'";
        // The value is compared only for Number, because the other kinds carry no meaningful
        // value.
        if (c.kind == NumberWord::Number) {
            EXPECT_EQ(read.value, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace kestrune
