/*
 * Splits a line into at most eight word views, storing each rest before its word is cut off.
 */
#include "net/line_words.h"

#include "store/text.h"

namespace kestrune {

void SplitLine(std::string_view line, LineWords& words) {
    words = LineWords{};
    std::string_view remainder = line;
    for (int k = 1; k <= LineWords::kCount; ++k) {
        words.rest[k] = remainder;
        words.word[k] = SplitWordView(remainder);
        if (remainder.empty()) break;
    }
}

}  // namespace kestrune
