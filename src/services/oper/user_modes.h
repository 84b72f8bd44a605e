#pragma once
// The user mode changes the services follow.
#include "link/link_events.h"

namespace kestrune {

class ServiceContext;
class ServerLink;

// +o/-o (IRC operator, which puts a staff level in force), +d/-d (masked
// host) and the guard on +a.
void OnUserMode(ServiceContext& ctx, ServerLink& link, const UserModeChanged& event);

}  // namespace kestrune
