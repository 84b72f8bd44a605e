#pragma once
// "kestrune db nicks|channels|memos <nick>|export": the databases as they are
// on disk, readable without the window and whether or not the program runs.
// Nothing is written; passwords are never shown.
#include <optional>
#include <string>
#include <vector>

#include "store/database_image.h"

namespace kestrune {

// words are the words after "db". Returns the process exit code.
int RunDbCommand(const std::vector<std::string>& words, const std::string& dataDir);

// Both databases as on disk for a command; a damaged file is refused on
// standard error with start-up's message, and repairs are reported there.
std::optional<StoredDatabases> ReadDatabasesForCommand(const std::string& dataDir);

}  // namespace kestrune
