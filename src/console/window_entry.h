#pragma once
// Running kestrune with its console window. A headless-only build has no
// window: its RunWindow says how to run the program instead.
#include "console/command_line.h"

namespace kestrune {

int RunWindow(int argc, char** argv, const CommandLine& line);

// How to run and configure the program where no window opens.
inline constexpr const char* kRunHeadlessHint =
    "Run it without a window:  kestrune --headless\n"
    "and change its settings with:  kestrune config show | config set <field> <value>\n";

}  // namespace kestrune
