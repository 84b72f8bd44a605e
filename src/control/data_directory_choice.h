#pragma once
// Which directory holds the program's files. The first that is given wins:
// --data-dir, then KESTRUNE_HOME, then the program's own directory, except
// that an installed program (under /usr, or in a directory it cannot write)
// keeps its files in /var/lib/kestrune: an administrator running
// "kestrune config set" after installing the package must not write into
// /usr/bin.
#include <string>

namespace kestrune {

inline constexpr const char* kSystemDataDirectory = "/var/lib/kestrune/";

struct DataDirectorySources {
    std::string option;             // --data-dir, empty when not given
    std::string environment;        // KESTRUNE_HOME, empty when not set
    std::string programDirectory;   // where the executable is
    bool programDirectoryWritable = true;
};

// The directory, ending with a path separator.
std::string ChooseDataDirectory(const DataDirectorySources& sources);

}  // namespace kestrune
