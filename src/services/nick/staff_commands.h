#pragma once
// NickServ commands reserved to services staff.
#include "services/service_request.h"

namespace kestrune {

void NickServGetpass(Engine& engine, const ServiceRequest& request);
void NickServOverride(Engine& engine, const ServiceRequest& request);
void NickServBanish(Engine& engine, const ServiceRequest& request);

}  // namespace kestrune
