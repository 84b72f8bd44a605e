#pragma once
#include <optional>
#include <string>

namespace kestrune {

// The directory of every file the program keeps, with a trailing separator:
// KESTRUNE_HOME when set, otherwise the program's own directory.
std::string DataDirectory(const std::string& programDirectory);

bool DataDirectoryExists(const std::string& dataDir);
// Creates the data directory (and its parents) when it is missing, for the
// owner only since its files hold passwords. Returns why it cannot be made.
std::optional<std::string> MakeDataDirectory(const std::string& dataDir);

// Run by root on a data directory that belongs to another user (the system
// service's), the process takes that user's identity first, so that every
// file it writes stays readable by the service. Returns why it cannot.
std::optional<std::string> BecomeDataDirectoryOwner(const std::string& dataDir);

}  // namespace kestrune
