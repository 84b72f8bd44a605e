#pragma once
// The status web page served at "/": one self-contained HTML document (no
// external assets) that reads /status itself and redraws every few seconds.
#include <string_view>

namespace kestrune {

std::string_view StatusPageHtml();

}  // namespace kestrune
