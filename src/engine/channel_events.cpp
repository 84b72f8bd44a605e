// Channel events on registered channels. Not enforced yet.
#include "engine/engine.h"
#include "engine/handlers.h"

namespace kestrune {

void OnChannelMode(Engine&, const LineWords&) {}
void OnTopic(Engine&, const LineWords&) {}
void OnJoin(Engine&, const LineWords&) {}

}  // namespace kestrune
