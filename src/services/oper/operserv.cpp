// The OperServ command dispatch. Not built yet: it answers nothing.
#include "state/service_context.h"
#include "services/service_call.h"

namespace kestrune {

void OperServCommand(ServiceContext&, const ServiceRequest&) {}

}  // namespace kestrune
