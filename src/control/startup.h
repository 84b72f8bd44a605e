#pragma once
// The start-up sequence the console window runs once it is created: log,
// lists, settings and databases, then the link screen and the automatic
// connect.
#include "store/product.h"

namespace kestrune {

class Engine;

struct StartupResult {
    bool firstRun = false;   // services.log did not exist
    bool completed = false;  // false: a step failed and its error was shown
};

// suppressConnect: the first command-line argument was exactly "-s".
StartupResult RunStartup(Engine& engine, bool suppressConnect);

}  // namespace kestrune
