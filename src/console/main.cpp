// The program entry: the window when there is a display, the headless front
// end with --headless.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "console/data_directory.h"
#include "console/engine_host.h"
#include "console/headless_console.h"
#include "console/process_signals.h"
#include "link/connection.h"
#include "link/engine.h"
#include "store/database_files.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace {

class QuitProcess final : public kestrune::ProcessControl {
public:
    void RestartSelf() override { QCoreApplication::exit(0); }
    void Quit() override { QCoreApplication::exit(0); }
};

bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = HasArgument(argc, argv, "--headless");
    QCoreApplication app(argc, argv);
    if (!headless) {
        std::fputs("The Kestrune window is not available yet; running headless.\n", stderr);
    }
    const std::string dataDir =
        kestrune::DataDirectory(QCoreApplication::applicationDirPath().toStdString());

    kestrune::HeadlessConsole console;
    kestrune::SystemClock clock;
    QuitProcess process;
    kestrune::EngineHost host(console, clock, process, dataDir);
    kestrune::Engine& engine = host.engine();
    const bool firstRun = engine.log.OpenLog(dataDir, clock.Now());
    // The files first, then the automatic connect; a file that does not load
    // stops the start-up before it.
    bool loaded = true;
    try {
        kestrune::ReadServiceLists(engine);
        kestrune::LoadSettings(engine);
        kestrune::LoadDatabases(engine);
    } catch (const std::exception& error) {
        console.MessageBox("Kestrune IRC Services", error.what());
        loaded = false;
    }
    host.StartTimers();
    if (loaded && !firstRun && !(argc > 1 && std::strcmp(argv[1], "-s") == 0)) {
        kestrune::Connect(engine, false);
    }

    kestrune::ProcessSignals processSignals;
    QObject::connect(&processSignals, &kestrune::ProcessSignals::terminateRequested, &app,
                     [] { QCoreApplication::exit(0); });
    const int status = app.exec();
    engine.log.WriteDirect("*** Program terminated at " +
                           kestrune::FormatDateTime(clock.Now()) + " by local console");
    engine.log.CloseLog();
    return status;
}
