#pragma once
// A received line split at single blanks into at most 8 line words, with the
// line rests: rest k is the line from word k to its end. Index 1..8; words and
// rests the line does not reach are empty.
#include <array>
#include <string>
#include <string_view>

namespace kestrune {

struct LineWords {
    static constexpr int kCount = 8;
    std::array<std::string_view, kCount + 1> word{};
    std::array<std::string_view, kCount + 1> rest{};

    // The source of a prefixed line: line word 1 without its first character.
    std::string_view Source() const { return word[1].empty() ? word[1] : word[1].substr(1); }
    // A line rest without its first character (the ':' of a trailing text).
    std::string_view RestText(int k) const { return rest[k].empty() ? rest[k] : rest[k].substr(1); }
};

// Splits line into words; views point into line. No allocation.
void SplitLine(std::string_view line, LineWords& words);

}  // namespace kestrune
