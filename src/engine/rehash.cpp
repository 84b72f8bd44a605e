// REHASH from the server (and SIGHUP headless): the service lists are read
// again from services.conf.
#include "engine/engine.h"
#include "engine/handlers.h"
#include "engine/persistence.h"

namespace kestrune {

void OnRehash(Engine& engine) { ReloadServiceLists(engine); }

}  // namespace kestrune
