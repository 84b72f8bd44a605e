/*
 * Reopens services.log, then logs the reopening into the new file or shows the open error. After
 * that it reads the service lists again.
 */
#include "control/reload_signal.h"

#include "engine/engine.h"
#include "engine/persistence.h"
#include "store/product.h"

namespace kestrune {

void OnReloadSignal(Engine& engine) {
    engine.log.ReopenLog();
    if (engine.log.OpenError().empty()) {
        engine.LogLine("services.log reopened.");
    } else {
        engine.console.MessageBox(kApplicationTitle, engine.log.OpenError());
    }
    ReloadServiceLists(engine);
}

}  // namespace kestrune
