#include "engine/save_options.h"

#include "engine/engine.h"
#include "engine/console_settings.h"
#include "engine/persistence.h"

namespace kestrune {

// A file that did not load at start-up is never written over; skipping it
// is not a failure. A write that failed is.
bool SaveOptions(Engine& engine) {
    TakeOverConsoleNames(engine);
    if (SaveSettings(engine) == SaveResult::Failed) return false;
    const Console& console = engine.console;
    engine.lists.AdminNick = console.Field(ConsoleField::AdminNick);
    engine.lists.AdminName = console.Field(ConsoleField::AdminName);
    engine.lists.AdminEmail = console.Field(ConsoleField::AdminEmail);
    return WriteServiceLists(engine) != SaveResult::Failed;
}

}  // namespace kestrune
