// The program entry: the console window, the headless front end with
// --headless, and the settings commands "config show" / "config set".
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "console/config_command.h"
#include "console/data_directory.h"
#include "console/display_check.h"
#include "console/engine_host.h"
#include "console/headless_console.h"
#include "console/main_window.h"
#include "console/process_signals.h"
#include "console/qt_process_control.h"
#include "console/screenshots.h"
#include "control/console_exit.h"
#include "control/startup.h"
#include "engine/handlers.h"
#include "engine/persistence.h"

namespace {

using namespace kestrune;

struct CommandLine {
    bool headless = false;
    bool suppressConnect = false;      // the first argument is exactly "-s"
    std::vector<std::string> config;   // the words after "config"
    bool isConfig = false;
    std::string screenshotDir;         // --screenshots <dir>
};

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--headless") {
            line.headless = true;
        } else if (word == "--screenshots" && i + 1 < argc) {
            line.screenshotDir = argv[++i];
        } else {
            rest.push_back(word);
        }
    }
    if (!rest.empty() && rest[0] == "config") {
        line.isConfig = true;
        line.config.assign(rest.begin() + 1, rest.end());
    }
    line.suppressConnect = !rest.empty() && rest[0] == "-s";
    return line;
}

std::string ProgramDataDirectory() {
    return DataDirectory(QCoreApplication::applicationDirPath().toStdString());
}

int RunHeadless(int argc, char** argv, const CommandLine& line) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const std::string dataDir = ProgramDataDirectory();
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
    return app.exec();
}

int RunWindow(int argc, char** argv, const CommandLine& line) {
    QApplication app(argc, argv);
    // The name only: on X11 and Windows a display name is appended to every
    // window's caption, which must read exactly as the program sets it.
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const std::string dataDir = ProgramDataDirectory();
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
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.isConfig) {
        QCoreApplication app(argc, argv);
        return RunConfigCommand(line.config, ProgramDataDirectory());
    }
    if (line.headless) return RunHeadless(argc, argv, line);
    if (!DisplayAvailable()) {
        std::fputs("kestrune: no display to open the console window on.\n"
                   "Run it without a window:  kestrune --headless\n"
                   "and change its settings with:  kestrune config show | config set <field> <value>\n",
                   stderr);
        return 2;
    }
    return RunWindow(argc, argv, line);
}
