// REHASH from the server: the service lists are read again. Not built yet.
#include "link/engine.h"
#include "link/handlers.h"

namespace kestrune {

void OnRehash(Engine&) {}

}  // namespace kestrune
