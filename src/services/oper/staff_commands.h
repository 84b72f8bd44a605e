#pragma once
// The OperServ commands that manage and show the services staff. The OperServ
// dispatch checks the caller's level before calling them: SERVOP needs
// ServicesAccess 2, SERVADM 3, STAFF any IRC operator.
#include "services/service_request.h"

namespace kestrune {

// SERVOP (add|del) <nickname>
void OperServServop(Engine& engine, const ServiceRequest& request);
// SERVADM (add|del) <nickname>
void OperServServadm(Engine& engine, const ServiceRequest& request);
// STAFF: the staff nicks by level, in table order.
void OperServStaff(Engine& engine, const ServiceRequest& request);

}  // namespace kestrune
