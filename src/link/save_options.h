#pragma once
// Save Options: the console's fields become the settings in effect and are
// written to services.ni and services.conf.
namespace kestrune {

class Engine;

// The service names, the operator channel and auto-reconnect as the console
// shows them become the ones every part of the program uses.
void TakeOverConsoleNames(Engine& engine);

// False when a file could not be written (the error was shown).
bool SaveOptions(Engine& engine);

}  // namespace kestrune
