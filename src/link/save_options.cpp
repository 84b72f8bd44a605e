#include "link/save_options.h"

#include "link/engine.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace kestrune {

void TakeOverConsoleNames(Engine& engine) {
    const Console& console = engine.console;
    engine.names.serverName = console.Field(ConsoleField::servername);
    engine.names.operChannel = console.Field(ConsoleField::nname);
    engine.names.chanServ = console.Field(ConsoleField::csnick);
    engine.names.nickServ = console.Field(ConsoleField::nsnick);
    engine.names.memoServ = console.Field(ConsoleField::msnick);
    engine.names.operServ = console.Field(ConsoleField::osnick);
    engine.settings.AutoReconnect = console.Checked(ConsoleCheck::AutoConnect) ? 1 : 0;
}

// A file that did not load at start-up is never written over; skipping it
// is not a failure. A write that failed is.
bool SaveOptions(Engine& engine) {
    TakeOverConsoleNames(engine);
    if (!SaveSettings(engine) && engine.settingsLoaded) return false;
    const Console& console = engine.console;
    engine.lists.AdminNick = console.Field(ConsoleField::AdminNick);
    engine.lists.AdminName = console.Field(ConsoleField::AdminName);
    engine.lists.AdminEmail = console.Field(ConsoleField::AdminEmail);
    return WriteServiceLists(engine) || !engine.serviceListsLoaded;
}

}  // namespace kestrune
