#pragma once
// Private messages to the services: which service a message is for, after
// the checks all services share.
#include "link/link_events.h"
#include "services/service_request.h"

namespace kestrune {

class Engine;

enum class Service { None, ChanServ, MemoServ, NickServ, OperServ };

// Runs the flood, ignore and operator checks and answers CTCP PING (sending
// whatever those call for), and returns the service that is to handle the
// message with request filled in, or Service::None when nobody is.
Service RouteToService(Engine& engine, const PrivateMessage& message, ServiceRequest& request);

}  // namespace kestrune
