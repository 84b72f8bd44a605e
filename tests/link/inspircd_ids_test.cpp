/*
 * Checks SID validation and UID generation: each UID is the three-character SID followed by six
 * characters counted upward from AAAAAA.
 */
#include "link/inspircd_ids.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(InspircdIds, SidsAreADigitAndTwoCapitalLettersOrDigits) {
    // Exactly three characters: a digit, then two uppercase letters or digits.
    for (const char* sid : {"42S", "0AA", "999", "1Z9"}) EXPECT_TRUE(ValidSid(sid)) << sid;
    for (const char* sid : {"", "4", "42", "42s", "A2S", "42SS", "4-S", "4 S"})
        EXPECT_FALSE(ValidSid(sid)) << sid;
}

TEST(InspircdIds, UidsCountFromAAAAAAInLettersThenDigits) {
    UidSequence uids("42S");
    EXPECT_EQ(uids.Next(), "42SAAAAAA");
    EXPECT_EQ(uids.Next(), "42SAAAAAB");
    // Each position runs A to Z then 0 to 9 before carrying. Call 26 gives AAAAAZ, call 27 gives
    // AAAAA0, call 36 gives AAAAA9 and call 37 gives AAAABA.
    for (int i = 2; i < 25; ++i) uids.Next();
    EXPECT_EQ(uids.Next(), "42SAAAAAZ");
    EXPECT_EQ(uids.Next(), "42SAAAAA0");
    for (int i = 27; i < 35; ++i) uids.Next();
    EXPECT_EQ(uids.Next(), "42SAAAAA9");
    EXPECT_EQ(uids.Next(), "42SAAAABA");
    uids.Reset();
    EXPECT_EQ(uids.Next(), "42SAAAAAA");
    EXPECT_TRUE(IsUid("42SAAAAAA"));
    EXPECT_FALSE(IsUid("42S"));
    EXPECT_FALSE(IsUid("NickServ1"));
}

}  // namespace
}  // namespace kestrune
