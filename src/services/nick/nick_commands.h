#pragma once
// The NickServ commands, one family per file; NickServCommand dispatches to
// them.
#include "services/service_call.h"

namespace kestrune {

void NickServRegister(const ServiceCall& call);
void NickServIdentify(const ServiceCall& call);
void NickServDrop(const ServiceCall& call);
void NickServAccess(const ServiceCall& call);
void NickServGhost(const ServiceCall& call);
void NickServRecover(const ServiceCall& call);
void NickServRelease(const ServiceCall& call);
void NickServInfo(const ServiceCall& call);
void NickServAcc(const ServiceCall& call);
void NickServStats(const ServiceCall& call);
void NickServSet(const ServiceCall& call);
void NickServHelp(const ServiceCall& call);

}  // namespace kestrune
