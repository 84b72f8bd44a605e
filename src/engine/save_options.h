#pragma once
// Save Options: the console's fields become the settings in effect and are
// written to services.ni and services.conf.
namespace kestrune {

class Engine;

// False when a file could not be written (the error was shown).
bool SaveOptions(Engine& engine);

}  // namespace kestrune
