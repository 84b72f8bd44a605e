// The console window as the program's mode, with the display check before it.
#include "console/window_entry.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdio>
#include <memory>
#include <string>

#include "control/data_directory.h"
#include "console/display_check.h"
#include "console/engine_host.h"
#include "control/instance_lock.h"
#include "console/latin1.h"
#include "console/main_window.h"
#include "console/qt_process_control.h"
#include "console/screenshots.h"
#include "console/status_label.h"
#include "console/status_views.h"
#include "store/product.h"

namespace kestrune {

namespace {

// Sets up the application, claims the data directory, connects the window to an engine and runs
// the event loop. It returns the loop's exit code, 1 when the data directory cannot be prepared,
// or the screenshot result.
int OpenWindow(int argc, char** argv, const CommandLine& line) {
    QApplication app(argc, argv);
    // The name only: on X11 and Windows a display name is appended to every
    // window's caption, which must read exactly as the program sets it.
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const std::string dataDir =
        DataDirectory(line.dataDir, QCoreApplication::applicationDirPath().toStdString());
    std::string lockError;
    // The lock lives until this function returns, so it is held through the whole event loop. A
    // second window or command on the same directory fails here, and its reason goes both to
    // stderr and to a message box.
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
    // With a screenshot directory, the window is shown but FormCreate, the timers and the status
    // views never start, and TakeScreenshots' result becomes the exit code.
    if (!line.screenshotDir.empty()) return TakeScreenshots(window, engine, line.screenshotDir);
    window.FormCreate(line.suppressConnect);
    host.StartTimers();
    // views is a local, so it outlives app.exec() and the status label fed from views.source() for
    // the whole run.
    StatusViews views(engine, host.socket(), dataDir);
    views.Start();
    window.statusBar()->addPermanentWidget(new StatusLabel(views.source()));
    return app.exec();
}

}  // namespace

int RunWindow(int argc, char** argv, const CommandLine& line) {
    // Checked before any QApplication is built, so a machine without a display gets exit code 2
    // and the headless hint rather than a failure inside Qt.
    if (!DisplayAvailable()) {
        std::fputs("kestrune: no display to open the console window on.\n", stderr);
        std::fputs(kRunHeadlessHint, stderr);
        return 2;
    }
    return OpenWindow(argc, argv, line);
}

}  // namespace kestrune
