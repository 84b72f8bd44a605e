// The link to the uplink and the service clients. Not built yet.
#include "link/engine.h"
#include "link/handlers.h"

namespace kestrune {

void OnUplinkServer(Engine&, const LineWords&) {}
void OnSquit(Engine&, const LineWords&) {}
void OnServerIntroduced(Engine&, const LineWords&) {}
void ShowLinkHint(Engine&) {}
void OnServiceKilled(Engine&, const LineWords&) {}

}  // namespace kestrune
