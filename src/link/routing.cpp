// Private messages to the services. Not routed yet.
#include "link/engine.h"
#include "link/handlers.h"

namespace kestrune {

void OnPrivmsg(Engine&, const LineWords&) {}

}  // namespace kestrune
