#pragma once
// The NickServ commands, one family per file; NickServCommand dispatches to
// them.
#include "services/service_request.h"

namespace kestrune {

void NickServRegister(Engine& engine, const ServiceRequest& request);
void NickServIdentify(Engine& engine, const ServiceRequest& request);
void NickServDrop(Engine& engine, const ServiceRequest& request);
void NickServAccess(Engine& engine, const ServiceRequest& request);
// GHOST, RECOVER and RELEASE, told apart by the command word.
void NickServRecovery(Engine& engine, const ServiceRequest& request);
void NickServInfo(Engine& engine, const ServiceRequest& request);
void NickServAcc(Engine& engine, const ServiceRequest& request);
void NickServStats(Engine& engine, const ServiceRequest& request);
void NickServSet(Engine& engine, const ServiceRequest& request);
void NickServHelp(Engine& engine, const ServiceRequest& request);

}  // namespace kestrune
