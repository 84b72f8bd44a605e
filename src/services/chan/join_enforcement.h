#pragma once
// ChanServ's answer to a user joining channels.
#include "link/link_events.h"

namespace kestrune {

class ServiceContext;
class ServerLink;

// Ops and voices for the access lists, kicks for AutoKicks, restricted,
// banished and invite-only channels, and the option modes and URL.
void OnJoin(ServiceContext& ctx, ServerLink& link, const ChannelsJoined& event);

}  // namespace kestrune
