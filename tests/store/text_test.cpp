/*
 * Pins the text helpers the store builds on. SplitWord and SplitAt take one word off the front,
 * CharPos searches from 1, and FoldCase sets bit 0x20 and cuts to 255 bytes. SameFolded compares
 * folded text up to 255 characters, UpperAscii upper-cases letters only, and StrMatch matches
 * wildcard patterns.
 */
#include <gtest/gtest.h>

#include "store/text.h"

namespace kestrune {
namespace {

// word is what the split returns and rest is what stays in text afterwards.
struct SplitCase { std::string text; char separator; std::string word, rest; };

TEST(Text, SplitTakesOneSeparator) {
    const SplitCase cases[] = {
        {"PRIVMSG", ' ', "PRIVMSG", ""},
        {" x", ' ', "", "x"},
        {"a  b", ' ', "a", " b"},
        {"a\tb c", ' ', "a\tb", "c"},
        {"", ' ', "", ""},
        {"x ", ' ', "x", ""},
        {"K:host:*:user", ':', "K", "host:*:user"},
        {"no-colon", ':', "no-colon", ""},
        {"#a,#b", ',', "#a", "#b"},
        {"ppp23.dial.example.org", '.', "ppp23", "dial.example.org"},
    };
    for (const SplitCase& c : cases) {
        std::string text = c.text;
        // Spaces go through SplitWord and other separators through SplitAt. Each removes the word
        // and exactly one separator: "a  b" leaves " b", a tab does not count as a space, and with
        // no separator the rest is empty.
        const std::string word = c.separator == ' ' ? SplitWord(text) : SplitAt(text, c.separator);
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(Text, CharPosIsOneBased) {
    EXPECT_EQ(CharPos('@', "joe@host"), 4u);
    EXPECT_EQ(CharPos('@', "joe"), 0u);
    EXPECT_EQ(CharPos('j', "joe"), 1u);
    EXPECT_EQ(CharPos('x', ""), 0u);
}

// Every byte gets bit 0x20, not just letters: '_' becomes 0x7F, '@' becomes '`', and control and
// high bytes move too. The result is cut to 255 bytes.
TEST(Text, FoldCaseSetsBit0x20OfEveryByte) {
    EXPECT_EQ(FoldCase(""), "");
    EXPECT_EQ(FoldCase("NiCk_[X]"), std::string("nick\x7f{x}"));
    EXPECT_EQ(FoldCase("@\\^"), "`|~");
    EXPECT_EQ(FoldCase(std::string("\x00\x1f\xc0\xdf", 4)), std::string("\x20\x3f\xe0\xff", 4));
    EXPECT_EQ(FoldCase("09 -.#!*"), "09 -.#!*");
    EXPECT_EQ(FoldCase(std::string(300, 'A')), std::string(255, 'a'));
}

// Only the first 255 characters count, so names equal up to there match. Shorter texts of
// different lengths, as with 254 and 255, differ.
TEST(Text, SameFoldedComparesFirst255Characters) {
    struct Case { std::string a, b; bool same; };
    const Case cases[] = {
        {"Guest", "gUEST", true}, {"ab", "abc", false}, {"", "", true},
        {"Foo[1]", "foo{1}", true}, {"a_b", "a\x7f" "b", true}, {"a", "b", false},
        {std::string(255, 'x'), std::string(255, 'X'), true},
        {std::string(255, 'x') + "a", std::string(255, 'x') + "bcd", true},
        {std::string(254, 'x'), std::string(255, 'x'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameFolded(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// Only a to z change; brackets, digits and the byte 0xE9 stay, and there is no length cut.
TEST(Text, UpperAsciiTouchesOnlyLetters) {
    EXPECT_EQ(UpperAscii("privmsg {x}_[y] 123 \xe9"), "PRIVMSG {X}_[Y] 123 \xe9");
    EXPECT_EQ(UpperAscii(std::string(300, 'a')), std::string(300, 'A'));
}

// An empty pattern matches nothing, matching is case-sensitive, and a pattern need only match a
// start of the subject: "abc" matches "abcdef", "*.com" matches "host.com.example", and "ab*b"
// matches "ab". The last two cases check patterns and subjects longer than 255 characters.
TEST(Text, StrMatchWildcardRule) {
    struct Case { std::string pattern, subject; bool match; };
    const Case cases[] = {
        {"", "", false}, {"", "abc", false},
        {"*", "", true}, {"*", "anything", true},
        {"abc", "ab", false}, {"abc", "abcdef", true}, {"abc*", "abcdef", true},
        {"ABC*", "abcd", false}, {"**abc", "xabc", true},
        {"*.com", "host.com.example", true}, {"ab*b", "ab", true},
        {"*@*", "user@host", true}, {"*@*", "userhost", false},
        {"* * *", "a b c", true}, {"* * *", "a b", false},
        {"*a*b", "xaxb", true}, {"*a*b", "bxa", false},
        {"*!*@*.example.org", "joe!j@ppp.example.org", true},
        {"joe!*@*", "Joe!x@y", false}, {"a**", "a", true},
        {std::string(300, 'a') + "*", std::string(400, 'a'), true},
        {"*" + std::string(256, 'b'), std::string(300, 'a') + std::string(256, 'b'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrMatch(c.pattern, c.subject), c.match) << "'" << c.pattern << "' vs '" << c.subject << "'";
    }
}

}  // namespace
}  // namespace kestrune
