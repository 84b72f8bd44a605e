#pragma once
// "kestrune --screenshots <dir>": pictures of every window for the docs and
// for checking the layout, taken on a fresh data directory.
#include <string>

namespace kestrune {

class Engine;
class TForm1;

// Runs the start-up without connecting, then saves PNG pictures of the main
// window in each mode, the list editor, the about box and the setup guide.
// Returns the process exit code.
int TakeScreenshots(TForm1& window, Engine& engine, const std::string& dir);

}  // namespace kestrune
