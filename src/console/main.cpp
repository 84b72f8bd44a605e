// The program entry: the console window, the headless front end with
// --headless, and the commands that look into or change a data directory
// (config, db, staff).
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.h"
#include "control/config_command.h"
#include "control/data_directory.h"
#include "control/db_command.h"
#include "console/display_check.h"
#include "console/engine_host.h"
#include "control/headless_console.h"
#include "control/instance_lock.h"
#include "console/latin1.h"
#include "console/main_window.h"
#include "console/process_signals.h"
#include "console/qt_process_control.h"
#include "console/screenshots.h"
#include "control/staff_command.h"
#include "console/status_label.h"
#include "console/status_socket.h"
#include "console/status_views.h"
#include "control/console_exit.h"
#include "control/startup.h"
#include "engine/handlers.h"
#include "engine/persistence.h"
#include "store/service_lists.h"

namespace {

using namespace kestrune;

std::string ProgramDataDirectory() {
    return DataDirectory(QCoreApplication::applicationDirPath().toStdString());
}

// Root working on the service's directory becomes its owner first.
bool ActAsDataDirectoryOwner(const std::string& dataDir) {
    if (const std::optional<std::string> problem = BecomeDataDirectoryOwner(dataDir)) {
        std::fprintf(stderr, "kestrune: %s\n", problem->c_str());
        return false;
    }
    return true;
}

int RunHeadless(int argc, char** argv, const CommandLine& line) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const std::string dataDir = ProgramDataDirectory();
    if (!ActAsDataDirectoryOwner(dataDir)) return 1;
    // Held until the process ends; nothing is read or written before it.
    std::string lockError;
    const std::unique_ptr<InstanceLock> lock =
        PrepareDataDirectory(dataDir, "kestrune --headless", lockError);
    if (!lock) {
        std::fprintf(stderr, "kestrune: %s\n", lockError.c_str());
        return 1;
    }
    HeadlessConsole console;
    SystemClock clock;
    QtProcessControl process(true, dataDir);
    EngineHost host(console, clock, process, dataDir);
    Engine& engine = host.engine();

    ProcessSignals processSignals;
    QObject::connect(&processSignals, &ProcessSignals::terminateRequested, &app, [&engine] {
        if (ShutdownConsole(engine, ConsoleExit::WindowClosed)) QCoreApplication::exit(0);
    });
    // SIGHUP re-reads services.conf the way the server's REHASH does.
    QObject::connect(&processSignals, &ProcessSignals::reloadRequested, &app,
                     [&engine] { OnRehash(engine); });

    // Without a window nobody could fix what stopped the start-up.
    if (!RunStartup(engine, line.suppressConnect).completed) return 1;
    host.StartTimers();
    StatusViews views(engine, host.socket(), dataDir);
    views.Start();
    return app.exec();
}

int RunWindow(int argc, char** argv, const CommandLine& line) {
    QApplication app(argc, argv);
    // The name only: on X11 and Windows a display name is appended to every
    // window's caption, which must read exactly as the program sets it.
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const std::string dataDir = ProgramDataDirectory();
    std::string lockError;
    const std::unique_ptr<InstanceLock> lock =
        PrepareDataDirectory(dataDir, "kestrune (window)", lockError);
    if (!lock) {
        std::fprintf(stderr, "kestrune: %s\n", lockError.c_str());
        QMessageBox::critical(nullptr, QString::fromLatin1(kApplicationTitle), ToQt(lockError));
        return 1;
    }
    TForm1 window;
    SystemClock clock;
    QtProcessControl process(false, dataDir);
    EngineHost host(window, clock, process, dataDir);
    Engine& engine = host.engine();
    window.AttachEngine(&engine);

    window.show();
    if (!line.screenshotDir.empty()) return TakeScreenshots(window, engine, line.screenshotDir);
    window.FormCreate(line.suppressConnect);
    host.StartTimers();
    StatusViews views(engine, host.socket(), dataDir);
    views.Start();
    window.statusBar()->addPermanentWidget(new StatusLabel(views.source()));
    return app.exec();
}

int RunCommand(int argc, char** argv, const CommandLine& line) {
    QCoreApplication app(argc, argv);
    const std::string dataDir = ProgramDataDirectory();
    if (!ActAsDataDirectoryOwner(dataDir)) return 1;
    if (line.command == "config") return RunConfigCommand(line.words, dataDir);
    if (line.command == "db") return RunDbCommand(line.words, dataDir);
    if (line.command == "status") return RunStatusCommand(line.words, dataDir);
    return RunStaffCommand(line.words, dataDir);
}

}  // namespace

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
    if (!DisplayAvailable()) {
        std::fputs("kestrune: no display to open the console window on.\n"
                   "Run it without a window:  kestrune --headless\n"
                   "and change its settings with:  kestrune config show | config set <field> <value>\n",
                   stderr);
        return 2;
    }
    return RunWindow(argc, argv, line);
}
