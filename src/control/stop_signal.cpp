/*
 * Stops the program the same way closing the window does; when that shutdown fails, the save error
 * is logged and shown, and the program keeps running.
 */
#include "control/stop_signal.h"

#include <string>

#include "control/console_exit.h"
#include "engine/engine.h"
#include "store/product.h"

namespace kestrune {

bool StopOnSignal(Engine& engine) {
    // Cleared first so the message quotes only this attempt's error.
    engine.lastSaveError.clear();
    if (ShutdownConsole(engine, ConsoleExit::WindowClosed)) return true;
    const std::string text = "Not stopping: the final save failed (" + engine.lastSaveError +
                             "). Kestrune stays up so that nothing is lost; fix the cause and "
                             "stop it again to retry the save.";
    engine.LogLine(text);
    engine.console.MessageBox(kApplicationTitle, text);
    return false;
}

}  // namespace kestrune
