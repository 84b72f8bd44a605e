// The NickServ command dispatch. Not built yet: it answers nothing.
#include "link/engine.h"
#include "services/service_request.h"

namespace kestrune {

void NickServCommand(Engine&, const ServiceRequest&) {}

}  // namespace kestrune
