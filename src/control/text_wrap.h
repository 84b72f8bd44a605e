#pragma once
// Greedy word wrapping for text printed to a terminal.
#include <string>
#include <string_view>

namespace kestrune {

// Each line of text wrapped at blanks to at most width columns; a word longer
// than the width stands on a line of its own.
std::string WrapText(std::string_view text, std::size_t width);

}  // namespace kestrune
