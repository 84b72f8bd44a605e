// Not built yet: these ChanServ commands answer nothing. Each moves to its own
// family file as it is built, and this file goes.
#include "services/chan/chan_commands.h"

namespace kestrune {

void ChanServInvite(const ServiceCall&) {}
void ChanServOp(const ServiceCall&) {}
void ChanServDeop(const ServiceCall&) {}
void ChanServMode(const ServiceCall&) {}
void ChanServUnmode(const ServiceCall&) {}
void ChanServAcc(const ServiceCall&) {}
void ChanServMkick(const ServiceCall&) {}
void ChanServUnban(const ServiceCall&) {}
void ChanServStats(const ServiceCall&) {}
void ChanServSet(const ServiceCall&) {}
void ChanServHelp(const ServiceCall&) {}
void ChanServGetpass(const ServiceCall&) {}
void ChanServOverride(const ServiceCall&) {}

}  // namespace kestrune
