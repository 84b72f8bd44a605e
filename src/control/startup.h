#pragma once
// The start-up sequence the console window runs once it is created: log,
// lists, settings and databases, then the link screen and the automatic
// connect.
#include "store/product.h"

namespace kestrune {

class Engine;

// What makes a start the program's first run. The window shows its setup
// guide when services.log is missing, and the operator is there to press
// Connect. Headless, nobody would press it: a log rotated away must not stop
// a configured directory from linking, so only a directory without
// services.ni is new.
enum class FirstRunSign { MissingLog, MissingSettings };

struct StartupResult {
    bool firstRun = false;   // the first-run sign was found
    bool completed = false;  // false: a step failed and its error was shown
};

// suppressConnect: the first command-line argument was exactly "-s".
StartupResult RunStartup(Engine& engine, bool suppressConnect,
                         FirstRunSign sign = FirstRunSign::MissingLog);

}  // namespace kestrune
