#pragma once
// The four service clients by name, compared under FoldCase.
#include <string_view>

namespace kestrune {

class Engine;

// True when nick names one of the four service clients.
bool IsServiceNick(const Engine& engine, std::string_view nick);

}  // namespace kestrune
