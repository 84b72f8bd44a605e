// REHASH from the server: the service lists are read again from services.conf.
#include "engine/engine.h"
#include "engine/handlers.h"
#include "engine/persistence.h"
#include "store/product.h"

namespace kestrune {

void OnRehash(Engine& engine) {
    try {
        ReadServiceLists(engine);
    } catch (const StoreError& error) {
        engine.console.MessageBox(kApplicationTitle, error.what());
    }
}

}  // namespace kestrune
