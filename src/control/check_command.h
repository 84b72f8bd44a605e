#pragma once
// kestrune check: reads services.ni, services.conf and the databases as
// start-up would, changes nothing, and says what a start would meet: a file
// that stops it, a line of services.conf it cannot take, what it would
// repair in the databases.
#include <string>
#include <vector>

namespace kestrune {

// 0 when a start would be clean, 1 otherwise, 2 for a usage error. The data
// directory has been found readable.
int RunCheckCommand(const std::vector<std::string>& words, const std::string& dataDir);

}  // namespace kestrune
