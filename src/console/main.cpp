// The program entry: the console window (window_entry.cpp), the headless
// front end with --headless, and the commands that look into or change a
// data directory (config, db, staff, check).
#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.h"
#include "console/engine_host.h"
#include "console/process_signals.h"
#include "console/qt_process_control.h"
#include "console/service_manager_status.h"
#include "console/window_entry.h"
#include "control/check_command.h"
#include "control/config_command.h"
#include "control/data_directory.h"
#include "control/db_command.h"
#include "control/headless_console.h"
#include "control/instance_lock.h"
#include "control/reload_signal.h"
#include "control/staff_command.h"
#include "console/status_socket.h"
#include "console/status_views.h"
#include "control/stop_signal.h"
#include "control/startup.h"
#include "engine/handlers.h"
#include "engine/persistence.h"
#include "store/service_lists.h"

namespace {

using namespace kestrune;

// Passes both the directory named on the command line and the program's own directory to
// DataDirectory.
std::string ProgramDataDirectory(const CommandLine& line) {
    return DataDirectory(line.dataDir, QCoreApplication::applicationDirPath().toStdString());
}

// Root working on the service's directory becomes its owner first.
bool ActAsDataDirectoryOwner(const std::string& dataDir) {
    // Any problem reported is printed and ends the command with failure.
    if (const std::optional<std::string> problem = BecomeDataDirectoryOwner(dataDir)) {
        std::fprintf(stderr, "kestrune: %s\n", problem->c_str());
        return false;
    }
    return true;
}

// Runs the engine with no window. The steps run in order: ownership, the instance lock, the engine
// host, signal handling, start-up, timers, then status views. Any failure before the event loop
// returns 1.
int RunHeadless(int argc, char** argv, const CommandLine& line) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const std::string dataDir = ProgramDataDirectory(line);
    if (!ActAsDataDirectoryOwner(dataDir)) return 1;
    // Held until the process ends; nothing is read or written before it.
    std::string lockError;
    const std::unique_ptr<InstanceLock> lock =
        PrepareDataDirectory(dataDir, "kestrune --headless", lockError);
    if (!lock) {
        std::fprintf(stderr, "kestrune: %s\n", lockError.c_str());
        return 1;
    }
    // Declared after the lock and before the host, so the engine and its references are destroyed
    // before the lock is released.
    HeadlessConsole console;
    SystemClock clock;
    QtProcessControl process(true, dataDir);
    EngineHost host(console, clock, process, dataDir);
    Engine& engine = host.engine();

    ServiceManagerStatus serviceManager(engine, console);

    ProcessSignals processSignals;
    // When StopOnSignal declines, the process keeps running. Otherwise the service manager is told
    // it is stopping and the event loop ends with 0.
    QObject::connect(&processSignals, &ProcessSignals::terminateRequested, &app,
                     [&engine, &serviceManager] {
        if (StopOnSignal(engine)) {
            serviceManager.Stopping();
            QCoreApplication::exit(0);
        }
    });
    // SIGHUP reopens the log and re-reads services.conf the way the
    // server's REHASH does.
    QObject::connect(&processSignals, &ProcessSignals::reloadRequested, &app,
                     [&engine] { OnReloadSignal(engine); });

    // Without a window nobody could fix what stopped the start-up.
    const StartupResult started =
        RunStartup(engine, line.suppressConnect, FirstRunSign::MissingSettings);
    // A start-up that does not complete ends the process with 1 before any timers run.
    if (!started.completed) return 1;
    serviceManager.Ready();
    // The note is printed only when -s was given and this was not a first run.
    if (!started.firstRun && line.suppressConnect) {
        std::puts("Started with -s: not connecting to the IRC server.");
        std::fflush(stdout);
    }
    // Timers start only after start-up has completed.
    host.StartTimers();
    StatusViews views(engine, host.socket(), dataDir);
    views.Start();
    // The exit code comes from the event loop; a handled stop signal ends it with 0.
    return app.exec();
}

// Runs one data-directory command. Unlike the headless path, it takes no instance lock, and each
// command returns its own exit code.
int RunCommand(int argc, char** argv, const CommandLine& line) {
    QCoreApplication app(argc, argv);
    const std::string dataDir = ProgramDataDirectory(line);
    if (!ActAsDataDirectoryOwner(dataDir)) return 1;
    if (line.command == "config") return RunConfigCommand(line.words, dataDir);
    if (line.command == "db") return RunDbCommand(line.words, dataDir);
    if (line.command == "status") return RunStatusCommand(line.words, dataDir);
    // With no further words, check first makes sure the data directory can be read.
    if (line.command == "check") {
        const std::optional<std::string> problem =
            line.words.empty() ? UnreadableDataDirectory(dataDir) : std::nullopt;
        if (problem) {
            std::fprintf(stderr, "kestrune: %s\n", problem->c_str());
            return 1;
        }
        return RunCheckCommand(line.words, dataDir);
    }
    // Any other command word is handed to the staff command.
    return RunStaffCommand(line.words, dataDir);
}

}  // namespace

// Returns 0 for help and version and 2 for a command line that cannot be parsed. Every other mode
// returns what its runner returns, and the window is the default.
int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.mode) {
        case CommandLine::Mode::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case CommandLine::Mode::Version:
            std::printf("kestrune %s\n", VersionNumber().c_str());
            return 0;
        case CommandLine::Mode::Error:
            std::fprintf(stderr, "kestrune: %s\nTry \"kestrune --help\".\n", line.error.c_str());
            return 2;
        case CommandLine::Mode::Command:
            return RunCommand(argc, argv, line);
        case CommandLine::Mode::Headless:
            return RunHeadless(argc, argv, line);
        case CommandLine::Mode::Window:
            break;
    }
    return RunWindow(argc, argv, line);
}
