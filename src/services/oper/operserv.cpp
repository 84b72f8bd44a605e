// The OperServ command dispatch. Not built yet: it answers nothing.
#include "link/engine.h"
#include "services/service_request.h"

namespace kestrune {

void OperServCommand(Engine&, const ServiceRequest&) {}

}  // namespace kestrune
