#pragma once
// The console's fields are the settings in effect: one mapping each way
// between them and the services.ni record, and the names every part of the
// program reads taken over from them.
#include "store/link_settings.h"
#include "store/settings_file.h"

namespace kestrune {

class Console;
class Engine;

SettingsRecord SettingsFromConsole(const Console& console);
void ShowSettings(Console& console, const SettingsRecord& settings);
// The IRC server type and SID as the console shows them; a type the console
// cannot hold reads as classic.
LinkSettings LinkSettingsFromConsole(const Console& console);

// The service names and the operator channel as the console shows them become
// the ones every part of the program uses.
void TakeOverConsoleNames(Engine& engine);

}  // namespace kestrune
