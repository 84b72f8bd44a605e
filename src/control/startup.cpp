#include "control/startup.h"

#include <exception>

#include "engine/config_mode.h"
#include "engine/connection.h"
#include "engine/engine.h"
#include "engine/persistence.h"
#include "store/file_io.h"

namespace kestrune {

StartupResult RunStartup(Engine& engine, bool suppressConnect, FirstRunSign sign) {
    StartupResult result;
    // Looked at before anything is created.
    const bool settingsMissing = !FileExists(engine.dataDir + "services.ni");
    try {
        const bool logMissing = engine.log.OpenLog(engine.dataDir, engine.Now());
        result.firstRun = sign == FirstRunSign::MissingLog ? logMissing : settingsMissing;
        if (!engine.log.OpenError().empty()) {
            engine.console.MessageBox(kApplicationTitle, engine.log.OpenError());
        }
        ReadServiceLists(engine);
        LoadSettings(engine);
        LoadDatabases(engine);
    } catch (const std::exception& error) {
        // A file the program cannot take: say which and stop here, so that
        // nothing runs on half-loaded tables.
        engine.console.MessageBox(kApplicationTitle, error.what());
        return result;
    }
    if (result.firstRun) engine.console.ShowSetupGuide();
    EnterConfigMode(engine, ConfigMode::Link);
    ConfLinesUpdate(engine);
    result.completed = true;
    if (!result.firstRun && !suppressConnect) Connect(engine, false);
    return result;
}

}  // namespace kestrune
