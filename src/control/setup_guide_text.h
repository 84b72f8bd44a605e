#pragma once
// The setup guide's text: shown in its window, and printed by the headless
// program on its first run.
#include <string_view>

namespace kestrune {

std::string_view SetupGuideText();

}  // namespace kestrune
