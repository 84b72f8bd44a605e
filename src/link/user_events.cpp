// Network users coming, changing and going. Not tracked yet.
#include "link/engine.h"
#include "link/handlers.h"

namespace kestrune {

void OnUserMode(Engine&, const LineWords&) {}
void OnNewUser(Engine&, const LineWords&) {}
void OnBackFromAway(Engine&, const LineWords&) {}
void OnQuit(Engine&, const LineWords&) {}
void OnNickChange(Engine&, const LineWords&) {}
void OnKill(Engine&, const LineWords&) {}

}  // namespace kestrune
