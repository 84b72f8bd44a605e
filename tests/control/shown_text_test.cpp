#include <gtest/gtest.h>

#include "control/shown_text.h"

namespace kestrune::testing {
namespace {

// What a client sent in UTF-8 shows as it was typed; anything else is read
// byte by byte as Latin-1, so no text is ever lost or refused.
TEST(ShownText, ValidUtf8AsItIsAnythingElseAsLatin1) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                      // UTF-8 "café"
        {"caf\xE9", "caf\xC3\xA9"},                          // Latin-1 "café"
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},                // the euro sign
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},            // beyond the BMP
        {"caf\xC3", "caf\xC3\x83"},                          // cut short
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                    // overlong '/'
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},        // a surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // beyond U+10FFFF
        {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},        // mixed: all Latin-1
    };
    for (const Case& c : cases) EXPECT_EQ(StoredTextAsUtf8(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace kestrune::testing
