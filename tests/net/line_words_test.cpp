/*
 * Checks SplitLine, which fills LineWords. word[1..kCount] holds the words, split at each single
 * blank. rest[k] holds the text from word k to the line's end. Source() gives the first word
 * without its ':', and RestText(k) gives rest[k] without a leading ':'.
 */
#include <gtest/gtest.h>

#include "net/line_words.h"

namespace kestrune {
namespace {

TEST(LineWords, SplitsIntoEightWordsAndRests) {
    LineWords w;
    SplitLine(":joe PRIVMSG NickServ :a b c d e f g h", w);
    EXPECT_EQ(w.word[1], ":joe");
    EXPECT_EQ(w.word[2], "PRIVMSG");
    EXPECT_EQ(w.word[4], ":a");
    EXPECT_EQ(w.word[8], "e");
    EXPECT_EQ(w.rest[1], ":joe PRIVMSG NickServ :a b c d e f g h");
    EXPECT_EQ(w.rest[4], ":a b c d e f g h");
    EXPECT_EQ(w.rest[8], "e f g h");
    EXPECT_EQ(w.Source(), "joe");
    EXPECT_EQ(w.RestText(4), "a b c d e f g h");
}

TEST(LineWords, ShortLinesLeaveEmptyWordsAndRests) {
    struct Case { const char* line; int lastWord; };
    const Case cases[] = {{"", 0}, {"PING", 1}, {"PING :x", 2}, {"x ", 1}};
    for (const Case& c : cases) {
        LineWords w;
        SplitLine(c.line, w);
        // Indexes start at 1 and run up to kCount inclusive.
        for (int k = c.lastWord + 1; k <= LineWords::kCount; ++k) {
            EXPECT_TRUE(w.word[k].empty()) << c.line << " word " << k;
            EXPECT_TRUE(w.rest[k].empty()) << c.line << " rest " << k;
        }
    }
}

TEST(LineWords, BlanksAreTheOnlySeparatorAndEachCounts) {
    LineWords w;
    SplitLine(":a  B\tC d", w);
    // Two blanks give an empty second word, and a tab stays part of a word.
    EXPECT_EQ(w.word[2], "");
    EXPECT_EQ(w.word[3], "B\tC");
    EXPECT_EQ(w.rest[3], "B\tC d");
    EXPECT_EQ(w.Source(), "a");
    LineWords empty;
    SplitLine(" ", empty);
    EXPECT_EQ(empty.word[1], "");
    // A lone blank gives an empty first word, while its rest still holds the blank.
    EXPECT_EQ(empty.rest[1], " ");
}

}  // namespace
}  // namespace kestrune
