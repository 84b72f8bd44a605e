#pragma once
#include <string>

namespace kestrune {

// The directory of every file the program keeps, with a trailing separator:
// KESTRUNE_HOME when set, otherwise the program's own directory.
std::string DataDirectory(const std::string& programDirectory);

}  // namespace kestrune
