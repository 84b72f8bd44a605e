/*
 * Carries out "config show" and "config set" by running a full Engine over a connection that never
 * opens and a process control that does nothing, so loading and saving behave as in the program
 * itself. RunConfigCommand sorts the words into show, set of one field, or set motd. It checks the
 * value on its own, takes the instance lock for any write, and reads services.conf and services.ni
 * into a HeadlessConsole. It then checks the value against the other settings, applies it and
 * writes everything back through SaveOptions. http-listen skips the engine and is written to
 * kestrune.conf alone.
 */
#include "control/config_command.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

#include "control/config_fields.h"
#include "control/data_directory.h"
#include "control/headless_console.h"
#include "control/instance_lock.h"
#include "control/http_listen.h"
#include "engine/save_options.h"
#include "engine/console_settings.h"
#include "engine/engine.h"
#include "engine/persistence.h"
#include "store/file_io.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace kestrune {
namespace {

// The settings commands never link: a connection that is never open.
class NoConnection final : public LineSocket {
public:
    void SetEvents(LineSocketEvents*) override {}
    void SetAddress(const std::string&, const std::string&) override {}
    // Open always fails with a reason, and Connected stays false, so nothing the engine does here
    // reaches a network.
    bool Open(std::string& error) override {
        error = "not connecting";
        return false;
    }
    bool Connected() const override { return false; }
    void Close() override {}
    void WriteLine(std::string_view) override {}
    void Flush() override {}
    int RemotePort() const override { return 0; }
    std::size_t TakeDroppedLines() override { return 0; }
};

// RestartSelf and Quit do nothing, so no step of loading or saving can end or restart this
// command.
class StayingProcess final : public ProcessControl {
public:
    void RestartSelf() override {}
    void Quit() override {}
};

void PrintUsage(std::FILE* stream) {
    std::fputs("Usage: kestrune config show\n"
               "       kestrune config set <field> <value>\n"
               "       kestrune config set motd < file   (one line of the message of the day per line)\n"
               "       kestrune config set motd --empty  (no message of the day)\n"
               "Fields: ",
               stream);
    bool first = true;
    // The names are separated by ", ". http-listen is added after the loop because it has no entry
    // in ConfigFields.
    for (const ConfigField& field : ConfigFields()) {
        std::fprintf(stream, "%s%s", first ? "" : ", ", field.name);
        first = false;
    }
    std::fputs(", http-listen", stream);
    std::fputs("\nAn empty auto-greet value turns the auto-greeting off.\n"
               "http-listen is off, a port (on 127.0.0.1), <IPv4>:<port> or [<IPv6>]:<port>;\n"
               "the running program reads it when it starts.\n", stream);
}

void Show(const Console& console, const HttpListen& listen) {
    for (const ConfigField& field : ConfigFields()) {
        std::printf("%s: %s\n", field.name, ShowConfigField(console, field).c_str());
        // With the other link settings; kept in kestrune.conf.
        if (std::string_view(field.name) == "auto-reconnect")
            std::printf("http-listen: %s\n", ShowHttpListen(listen).c_str());
    }
    for (const std::string& line : console.MotdLines()) std::printf("motd: %s\n", line.c_str());
}

// What start-up would read, without creating what is missing: a missing
// services.ni reads as the defaults it would be created with, a missing
// services.conf as the empty one.
void ReadWithoutWriting(Engine& engine) {
    if (FileExists(engine.dataDir + "services.conf")) {
        ReadServiceLists(engine);
    } else {
        // These three calls give the console what an empty services.conf would: no message of the
        // day and the greeting off.
        engine.console.SetMotdLines({});
        engine.console.SetField(ConsoleField::AutoGreetEdit, "");
        engine.console.SetChecked(ConsoleCheck::AutoGreetEnable, false);
    }
    if (FileExists(engine.dataDir + "services.ni")) {
        LoadSettings(engine);
    } else {
        ShowSettings(engine.console, DefaultSettings());
    }
}

// "config set http-listen <value>": kestrune.conf alone changes.
int SetHttpListen(const std::string& value, const std::string& dataDir) {
    // Parsed before the lock is taken, so a bad value leaves both the lock and the files
    // untouched.
    std::string problem;
    const std::optional<HttpListen> listen = ParseHttpListen(value, problem);
    if (!listen) {
        std::fprintf(stderr, "kestrune: %s Nothing was changed.\n", problem.c_str());
        return 1;
    }
    std::string error;
    const std::unique_ptr<InstanceLock> lock =
        PrepareDataDirectory(dataDir, "kestrune config set", error);
    if (!lock) {
        std::fprintf(stderr, "kestrune: %s\n", error.c_str());
        return 1;
    }
    try {
        WriteHttpListen(dataDir, *listen);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kestrune: %s\n", failure.what());
        return 1;
    }
    std::printf("http-listen: %s\n", ShowHttpListen(*listen).c_str());
    return 0;
}

}  // namespace

int RunConfigCommand(const std::vector<std::string>& arguments, const std::string& dataDir) {
    // The words sort out like this: "set motd" reads standard input; "set motd --empty" sets both
    // clearMotd and motd; "set motd x" matches none of the three and gets the usage text; set
    // never covers motd. "show extra" also gets the usage text.
    const bool show = arguments.size() == 1 && arguments[0] == "show";
    const bool clearMotd = arguments.size() == 3 && arguments[0] == "set" &&
                           arguments[1] == "motd" && arguments[2] == "--empty";
    const bool motd = (arguments.size() == 2 && arguments[0] == "set" && arguments[1] == "motd") ||
                      clearMotd;
    const bool set = arguments.size() == 3 && arguments[0] == "set" && arguments[1] != "motd";
    if (!show && !set && !motd) {
        if (arguments.size() == 3 && arguments[1] == "motd")
            std::fputs("kestrune: the message of the day is read from standard input.\n", stderr);
        PrintUsage(stderr);
        return 2;
    }
    // http-listen is tested before FindConfigField, which would not know it.
    if (set && arguments[1] == "http-listen") return SetHttpListen(arguments[2], dataDir);
    const ConfigField* field = set ? FindConfigField(arguments[1]) : nullptr;
    if (set && !field) {
        std::fprintf(stderr, "kestrune: unknown field \"%s\".\n", arguments[1].c_str());
        PrintUsage(stderr);
        return 2;
    }
    if (set) {
        // Checks that need only the value run before the lock and the reads, so a bad value costs
        // nothing.
        if (const std::optional<std::string> problem = CheckConfigValue(*field, arguments[2])) {
            std::fprintf(stderr, "kestrune: %s Nothing was changed.\n", problem->c_str());
            return 1;
        }
    }
    std::vector<std::string> motdLines;
    // With --empty, motdLines stays empty, and SetMotdLines clears the message further down.
    if (motd && !clearMotd) {
        // The prompt appears only on a terminal, so a redirected file gets no stray text on
        // stderr.
        if (::isatty(STDIN_FILENO))
            std::fputs("Type the message of the day; end it with Ctrl-D.\n", stderr);
        motdLines = ReadMotdLines(std::cin);
        // An empty input is more often a mistake (a wrong file name, a
        // redirection from nowhere) than a wish to clear the message.
        if (motdLines.empty()) {
            std::fputs("kestrune: the message of the day read from standard input is empty; "
                       "\"kestrune config set motd --empty\" clears it. Nothing was changed.\n",
                       stderr);
            return 1;
        }
        if (const std::optional<std::string> problem = CheckMotdLines(motdLines)) {
            std::fprintf(stderr, "kestrune: %s Nothing was changed.\n", problem->c_str());
            return 1;
        }
    }

    // A running program saves the settings it holds on its way out, over
    // whatever is written here.
    std::unique_ptr<InstanceLock> lock;
    // The lock stays held until return, which covers the whole read, change and save.
    if (!show) {
        std::string error;
        lock = PrepareDataDirectory(dataDir, "kestrune config set", error);
        if (!lock) {
            std::fprintf(stderr, "kestrune: %s\n", error.c_str());
            return 1;
        }
    }

    if (show) {
        // show takes no lock. It refuses an unreadable directory instead, because a missing file
        // would otherwise read as the defaults.
        if (const std::optional<std::string> problem = UnreadableDataDirectory(dataDir)) {
            std::fprintf(stderr, "kestrune: %s\n", problem->c_str());
            return 1;
        }
    }

    NoConnection connection;
    HeadlessConsole console;
    SystemClock clock;
    StayingProcess process;
    Engine engine(connection, console, clock, process, dataDir);
    try {
        if (show) {
            ReadWithoutWriting(engine);
        } else {
            // set uses the ordinary start-up readers, so missing files are handled as on a start
            // before the save.
            ReadServiceLists(engine);
            LoadSettings(engine);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune: %s\n", error.what());
        return 1;
    }
    if (show) {
        std::string problem;
        // A problem reading kestrune.conf is printed, and the listen value returned is still
        // shown.
        const HttpListen listen = ReadHttpListen(dataDir, problem);
        if (!problem.empty()) std::fprintf(stderr, "kestrune: %s\n", problem.c_str());
        Show(console, listen);
        return 0;
    }
    if (set) {
        // This check needs the loaded console, so it can only follow the reads.
        if (const std::optional<std::string> problem =
                CheckConfigAgainstOthers(console, *field, arguments[2])) {
            std::fprintf(stderr, "kestrune: %s Nothing was changed.\n", problem->c_str());
            return 1;
        }
    }
    if (motd) {
        console.SetMotdLines(motdLines);
    } else {
        // field is non-null here: show has returned, and without motd only set remains.
        ApplyConfigValue(console, *field, arguments[2]);
    }
    // Written exactly as the console's Save Options writes them.
    if (!SaveOptions(engine)) return 1;
    if (motd) {
        // Echoes what the console now holds, so blank lines show as the single space ReadMotdLines
        // put in.
        for (const std::string& line : console.MotdLines()) std::printf("motd: %s\n", line.c_str());
    } else {
        std::printf("%s: %s\n", field->name, ShowConfigField(console, *field).c_str());
    }
    return 0;
}

}  // namespace kestrune
