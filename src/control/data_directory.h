#pragma once
#include <optional>
#include <string>

namespace kestrune {

// The directory of every file the program keeps, with a trailing separator:
// --data-dir (option) when given, KESTRUNE_HOME when set, otherwise the
// program's own directory, or /var/lib/kestrune for an installed program.
std::string DataDirectory(const std::string& option, const std::string& programDirectory);

bool DataDirectoryExists(const std::string& dataDir);
// For the commands that only read: why the directory cannot be read (it
// does not exist, is no directory, or may not be listed and read), or
// nothing when it can. Reading a wrong directory as an empty one would
// report an empty network.
std::optional<std::string> UnreadableDataDirectory(const std::string& dataDir);
// Creates the data directory (and its parents) when it is missing, for the
// owner only since its files hold passwords. Returns why it cannot be made.
std::optional<std::string> MakeDataDirectory(const std::string& dataDir);

// Run by root on a data directory that belongs to another user (the system
// service's), the process takes that user's identity first, so that every
// file it writes stays readable by the service. Returns why it cannot.
std::optional<std::string> BecomeDataDirectoryOwner(const std::string& dataDir);

}  // namespace kestrune
