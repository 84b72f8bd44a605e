#pragma once
// Single-byte text operations shared by every service: word splitting, the
// one case-folding rule, and the '*'-only wildcard match. Positions are 1-based.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

// Fixed-width record texts hold at most this many characters; FoldCase and
// SameFolded look at no more than this.
inline constexpr std::size_t kShortTextMax = 255;

bool SameFolded(std::string_view a, std::string_view b);
std::size_t CharPos(char c, std::string_view text);
std::string SplitWord(std::string& text);
std::string SplitAt(std::string& text, char separator);
std::string FoldCase(std::string_view text);
std::string UpperAscii(std::string_view text);
bool StrMatch(std::string_view pattern, std::string_view subject);

// Allocation-free forms for hot paths: the same rules on views.
std::string_view SplitWordView(std::string_view& text);
inline unsigned char FoldByte(unsigned char c) { return c | 0x20; }

}  // namespace kestrune
