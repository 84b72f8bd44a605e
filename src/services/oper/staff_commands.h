#pragma once
// The OperServ commands that manage and show the services staff. The OperServ
// dispatch checks the caller's level before calling them: SERVOP needs
// ServicesAccess 2, SERVADM 3, STAFF any IRC operator.
#include "services/service_call.h"

namespace kestrune {

// SERVOP (add|del) <nickname>
void OperServServop(const ServiceCall& call);
// SERVADM (add|del) <nickname>
void OperServServadm(const ServiceCall& call);
// STAFF: the staff nicks by level, in table order.
void OperServStaff(const ServiceCall& call);

}  // namespace kestrune
