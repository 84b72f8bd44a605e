#pragma once
// "kestrune config show" and "kestrune config set <field> <value>": the
// console's settings from the command line, for machines without a display.
#include <string>
#include <vector>

namespace kestrune {

// arguments are the words after "config". Returns the process exit code.
int RunConfigCommand(const std::vector<std::string>& arguments, const std::string& dataDir);

}  // namespace kestrune
