// NickServ GETPASS, OVERRIDE and BANISH. Not built yet.
#include "services/nick/staff_commands.h"

#include "link/engine.h"

namespace kestrune {

void NickServGetpass(Engine&, const ServiceRequest&) {}
void NickServOverride(Engine&, const ServiceRequest&) {}
void NickServBanish(Engine&, const ServiceRequest&) {}

}  // namespace kestrune
