#pragma once
// "kestrune staff list" and "kestrune staff set <nick> <level>": services
// staff without the window, so that a network run headless can name its
// first Root Administrator. The level is written into nicks.lst; setting it
// is refused while the program runs on the directory, whose next save would
// put its own copy back.
#include <string>
#include <vector>

namespace kestrune {

// words are the words after "staff". Returns the process exit code.
int RunStaffCommand(const std::vector<std::string>& words, const std::string& dataDir);

}  // namespace kestrune
