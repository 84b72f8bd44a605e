#include "control/console_exit.h"

#include <string>

#include "engine/engine.h"
#include "engine/save_options.h"
#include "engine/persistence.h"

namespace kestrune {

bool ShutdownConsole(Engine& engine, ConsoleExit how) {
    if (engine.socket.Connected()) {
        engine.link.Wallops("Terminate Signal Received from Console. Shutting down...");
        // Databases that never loaded are not saved; that must not keep
        // the program from ending.
        if (SaveDatabases(engine, SaveNotice::Quiet) == SaveResult::Failed) return false;
    }
    // The event loop will not turn again to report what a full queue dropped.
    engine.LogDroppedLines();
    const std::string farewell =
        "*** Program terminated at " + FormatDateTime(engine.Now()) + " by local console";
    // The Exit button records the end before saving the settings, closing the
    // window after. A failed save keeps the program (and its log) open, so
    // nothing is lost and the operator can try again.
    if (how == ConsoleExit::ExitButton) engine.log.WriteDirect(farewell);
    if (!SaveOptions(engine)) return false;
    if (how == ConsoleExit::WindowClosed) engine.log.WriteDirect(farewell);
    engine.log.CloseLog();
    if (how == ConsoleExit::ExitButton) engine.process.Quit();
    return true;
}

}  // namespace kestrune
