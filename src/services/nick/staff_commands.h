#pragma once
// NickServ commands reserved to services staff.
#include "services/service_call.h"

namespace kestrune {

void NickServGetpass(const ServiceCall& call);
void NickServOverride(const ServiceCall& call);
void NickServBanish(const ServiceCall& call);

}  // namespace kestrune
