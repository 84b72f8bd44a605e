// REHASH from the server: the service lists are read again from services.conf.
#include "link/engine.h"
#include "link/handlers.h"
#include "link/persistence.h"

namespace kestrune {

void OnRehash(Engine& engine) {
    try {
        ReadServiceLists(engine);
    } catch (const StoreError& error) {
        engine.console.MessageBox("Kestrune IRC Services", error.what());
    }
}

}  // namespace kestrune
