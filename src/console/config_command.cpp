/*
 * Runs "kestrune config show" and "kestrune config set <field> <value>" against a data directory.
 * The arguments, field name and value are all checked before anything is read, so a rejected
 * command touches no file. It then builds an Engine from a socket that never opens, a headless
 * console, the system clock and a process control that ignores restart and quit. It loads the
 * service lists and settings into that console, then either prints every field and MOTD line or
 * applies one value and saves. The exit status is 2 for usage, 1 for a failure and 0 for success.
 */
#include "console/config_command.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "console/config_fields.h"
#include "console/headless_console.h"
#include "engine/engine.h"
#include "control/save_options.h"
#include "engine/persistence.h"

namespace kestrune {
namespace {

// The settings commands never link: a connection that is never open.
class NoConnection final : public LineSocket {
public:
    void SetEvents(LineSocketEvents*) override {}
    void SetAddress(const std::string&, const std::string&) override {}
    // Any attempt to link fails with a reason instead of reaching the network.
    bool Open(std::string& error) override {
        error = "not connecting";
        return false;
    }
    bool Connected() const override { return false; }
    void Close() override {}
    void WriteLine(std::string_view) override {}
    void Flush() override {}
    int RemotePort() const override { return 0; }
};

class StayingProcess final : public ProcessControl {
public:
    void RestartSelf() override {}
    void Quit() override {}
};

void PrintUsage(std::FILE* stream) {
    std::fputs("Usage: kestrune config show\n"
               "       kestrune config set <field> <value>\n"
               "Fields: ",
               stream);
    bool first = true;
    for (const ConfigField& field : ConfigFields()) {
        std::fprintf(stream, "%s%s", first ? "" : ", ", field.name);
        first = false;
    }
    std::fputs("\nAn empty auto-greet value turns the auto-greeting off.\n", stream);
}

void Show(const Console& console) {
    for (const ConfigField& field : ConfigFields())
        std::printf("%s: %s\n", field.name, ShowConfigField(console, field).c_str());
    for (const std::string& line : console.MotdLines()) std::printf("motd: %s\n", line.c_str());
}

}  // namespace

int RunConfigCommand(const std::vector<std::string>& arguments, const std::string& dataDir) {
    // The word counts must match exactly: "config set motd" with no value is neither form and
    // prints the usage.
    const bool show = arguments.size() == 1 && arguments[0] == "show";
    const bool set = arguments.size() == 3 && arguments[0] == "set";
    if (!show && !set) {
        PrintUsage(stderr);
        return 2;
    }
    const ConfigField* field = set ? FindConfigField(arguments[1]) : nullptr;
    if (set && !field) {
        std::fprintf(stderr, "kestrune: unknown field \"%s\".\n", arguments[1].c_str());
        PrintUsage(stderr);
        return 2;
    }
    if (set) {
        if (const std::optional<std::string> problem = CheckConfigValue(*field, arguments[2])) {
            std::fprintf(stderr, "kestrune: %s Nothing was changed.\n", problem->c_str());
            return 1;
        }
    }

    NoConnection connection;
    HeadlessConsole console;
    SystemClock clock;
    StayingProcess process;
    Engine engine(connection, console, clock, process, dataDir);
    try {
        ReadServiceLists(engine);
        LoadSettings(engine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune: %s\n", error.what());
        return 1;
    }
    if (show) {
        Show(console);
        return 0;
    }
    ApplyConfigValue(console, *field, arguments[2]);
    // Written exactly as the console's Save Options writes them.
    if (!SaveOptions(engine)) return 1;
    // The value printed is read back from the console after it is applied, so it shows what was
    // stored rather than what was typed.
    std::printf("%s: %s\n", field->name, ShowConfigField(console, *field).c_str());
    return 0;
}

}  // namespace kestrune
