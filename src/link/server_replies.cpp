// Server queries addressed to the services server. Not answered yet.
#include "link/engine.h"
#include "link/handlers.h"

namespace kestrune {

void OnMotd(Engine&, const LineWords&) {}
void OnVersion(Engine&, const LineWords&) {}
void OnAdmin(Engine&, const LineWords&) {}
void OnStats(Engine&, const LineWords&) {}
void OnInfo(Engine&, const LineWords&) {}
void OnBanListEntry(Engine&, const LineWords&) {}
void OnWhoReply(Engine&, const LineWords&) {}

}  // namespace kestrune
