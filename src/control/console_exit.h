#pragma once
// Ending the program from the console: its Exit button or closing its window.
namespace kestrune {

class Engine;

enum class ConsoleExit { ExitButton, WindowClosed };

// Says goodbye to the network while linked, saves the databases, settings and
// lists, and writes the termination line. The Exit button then asks the
// process to quit; a closed window ends the program by closing. False when a
// save failed: the error was shown and the program stays.
bool ShutdownConsole(Engine& engine, ConsoleExit how);

}  // namespace kestrune
