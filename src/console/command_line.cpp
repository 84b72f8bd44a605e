/*
 * Turns argv into a CommandLine by reading the words once from the left. An optional --data-dir
 * pair is accepted only in first place. After it, options are gathered until a command word takes
 * all remaining words, --help or --version ends the reading, or an unknown word ends it with an
 * error. When the words run out, the mode is Window unless --headless appeared. UsageText and
 * VersionNumber supply the text for the Help and Version modes.
 */
#include "console/command_line.h"

#include "store/log_file.h"

namespace kestrune {
namespace {

// These are exact, case-sensitive matches, so "Config" falls through to the unknown-command error.
bool IsCommand(const std::string& word) {
    return word == "config" || word == "db" || word == "staff" || word == "check" ||
           word == "status";
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    bool headless = false;
    int first = 1;
    // The directory is chosen before any mode or command, so it stands first.
    if (argc > 1 && std::string(argv[1]) == "--data-dir") {
        // Both a missing directory and an empty one are refused: kestrune --data-dir "" gives
        // Mode::Error.
        if (argc < 3 || !*argv[2]) {
            line.mode = CommandLine::Mode::Error;
            line.error = "--data-dir needs a directory";
            return line;
        }
        line.dataDir = argv[2];
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--data-dir") {
            line.mode = CommandLine::Mode::Error;
            line.error = "--data-dir must come first, before any mode or command";
            return line;
        }
        if (IsCommand(word)) {
            // Whatever follows belongs to the command, values that begin
            // with '-' included.
            line.mode = CommandLine::Mode::Command;
            line.command = word;
            // For kestrune -s config set x y, the mode is Command, the command is "config" and the
            // words are {"set", "x", "y"}; the earlier -s is still recorded in suppressConnect.
            line.words.assign(argv + i + 1, argv + argc);
            return line;
        }
        // Help and version return at once, so later words are never checked: kestrune --help bogus
        // is Help, while kestrune bogus --help is an error.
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
    // This is reached only when every word was an accepted option; with no words at all, the
    // console window opens.
    line.mode = headless ? CommandLine::Mode::Headless : CommandLine::Mode::Window;
    return line;
}

std::string UsageText() {
    return "Usage: kestrune [--data-dir DIR] <mode or command below>\n"
           "       kestrune [-s]                 open the console window\n"
           "       kestrune --headless [-s]      run without a window\n"
           "       kestrune config show          print the settings\n"
           "       kestrune config set <field> <value>\n"
           "       kestrune config set motd      the message of the day from standard input\n"
           "       kestrune config set motd --empty   no message of the day\n"
           "       kestrune db nicks             registered nicks\n"
           "       kestrune db channels          registered channels\n"
           "       kestrune db memos <nick>      the memos a nick holds\n"
           "       kestrune db export            the databases as JSON on standard output\n"
           "       kestrune staff list           services staff\n"
           "       kestrune staff set <nick> <level>   0 none, 1 Services Operator,\n"
           "                                     2 Services Administrator, 3 Root Administrator\n"
           "       kestrune check                what a start would meet; changes nothing\n"
           "       kestrune status [--json]      what the running program is doing\n"
           "       kestrune --help | --version\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR  the data directory; first, before any mode or command\n"
           "  -s            start without connecting to the IRC server\n"
           "  --headless    no window: status to standard output, errors to standard error\n"
           "\n"
           "Environment:\n"
           "  KESTRUNE_HOME  the data directory when --data-dir is not given (default: the\n"
           "                 program's own directory; /var/lib/kestrune when installed)\n"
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
    // The first eight characters are dropped without being checked, so kProgramVersion must begin
    // with "Kestrune"; substr throws std::out_of_range if the string is shorter.
    return std::string(kProgramVersion.substr(name.size()));
}

}  // namespace kestrune
