/*
 * Uses a non-empty KESTRUNE_HOME, else programDirectory, adding '/' unless the result is empty or
 * already ends in one.
 */
#include "console/data_directory.h"

#include <cstdlib>

namespace kestrune {

std::string DataDirectory(const std::string& programDirectory) {
    const char* home = std::getenv("KESTRUNE_HOME");
    std::string dir = home && *home ? home : programDirectory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace kestrune
