#pragma once
// Decimal integers as the operator types them in the list editor: leading
// blanks, an optional sign, digits, and nothing after them.
#include <optional>
#include <string_view>

namespace kestrune {

// The value, or nothing when the text is not a 32-bit decimal integer.
std::optional<int> ParseDecimalInteger(std::string_view text);

}  // namespace kestrune
