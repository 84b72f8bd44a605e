#pragma once
// "kestrune db nicks|channels|memos <nick>|export": the databases as they are
// on disk, readable without the window and whether or not the program runs.
// Nothing is written; passwords are never shown.
#include <string>
#include <vector>

namespace kestrune {

// words are the words after "db". Returns the process exit code.
int RunDbCommand(const std::vector<std::string>& words, const std::string& dataDir);

}  // namespace kestrune
