#pragma once
// The words kestrune is started with: the options of the running program
// and the commands that look into or change a data directory.
#include <string>
#include <vector>

namespace kestrune {

struct CommandLine {
    enum class Mode { Window, Headless, Help, Version, Command, Error };
    Mode mode = Mode::Window;
    bool suppressConnect = false;      // "-s": no automatic connection
    std::string screenshotDir;         // --screenshots <dir>
    std::string dataDir;               // --data-dir <dir>, given first
    std::string command;               // "config", "db", "staff", "check" or "status"
    std::vector<std::string> words;    // the words after the command
    std::string error;                 // Mode::Error: what was wrong
};

CommandLine ParseCommandLine(int argc, char** argv);

// kestrune --help.
std::string UsageText();
// The program's version number, as --version prints it.
std::string VersionNumber();

}  // namespace kestrune
