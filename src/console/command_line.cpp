#include "console/command_line.h"

#include "store/log_file.h"

namespace kestrune {
namespace {

bool IsCommand(const std::string& word) {
    return word == "config" || word == "db" || word == "staff" || word == "status";
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (IsCommand(word)) {
            // Whatever follows belongs to the command, values that begin
            // with '-' included.
            line.mode = CommandLine::Mode::Command;
            line.command = word;
            line.words.assign(argv + i + 1, argv + argc);
            return line;
        }
        if (word == "--help" || word == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        }
        if (word == "--version") {
            line.mode = CommandLine::Mode::Version;
            return line;
        }
        if (word == "--headless") {
            headless = true;
        } else if (word == "-s") {
            line.suppressConnect = true;
        } else if (word == "--screenshots" && i + 1 < argc) {
            line.screenshotDir = argv[++i];
        } else {
            // A mistyped command must not start the services and link them.
            line.mode = CommandLine::Mode::Error;
            line.error = word.starts_with("-") ? "unknown option \"" + word + "\""
                                               : "unknown command \"" + word + "\"";
            return line;
        }
    }
    line.mode = headless ? CommandLine::Mode::Headless : CommandLine::Mode::Window;
    return line;
}

std::string UsageText() {
    return "Usage: kestrune [-s]                 open the console window\n"
           "       kestrune --headless [-s]      run without a window\n"
           "       kestrune config show          print the settings\n"
           "       kestrune config set <field> <value>\n"
           "       kestrune config set motd      the message of the day from standard input\n"
           "       kestrune db nicks             registered nicks\n"
           "       kestrune db channels          registered channels\n"
           "       kestrune db memos <nick>      the memos a nick holds\n"
           "       kestrune db export            the databases as JSON on standard output\n"
           "       kestrune staff list           services staff\n"
           "       kestrune staff set <nick> <level>   0 none, 1 Services Operator,\n"
           "                                     2 Services Administrator, 3 Root Administrator\n"
           "       kestrune status [--json]      what the running program is doing\n"
           "       kestrune --help | --version\n"
           "\n"
           "Options:\n"
           "  -s            start without connecting to the IRC server\n"
           "  --headless    no window: status to standard output, errors to standard error\n"
           "\n"
           "Environment:\n"
           "  KESTRUNE_HOME  the data directory (default: the program's own directory)\n"
           "\n"
           "Signals (headless):\n"
           "  SIGTERM, SIGINT  save everything and end, as closing the window does\n"
           "  SIGHUP           read services.conf again\n"
           "\n"
           "One Kestrune runs per data directory; \"config set\" and \"staff set\" are\n"
           "refused while it runs. The db commands read the files as last saved.\n";
}

std::string VersionNumber() {
    // "Kestrune3.1.1": the one version constant, without the name.
    constexpr std::string_view name = "Kestrune";
    return std::string(kProgramVersion.substr(name.size()));
}

}  // namespace kestrune
