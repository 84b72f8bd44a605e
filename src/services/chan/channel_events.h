#pragma once
// ChanServ's answer to mode and topic changes on registered channels.
#include "link/link_events.h"

namespace kestrune {

class ServiceContext;
class ServerLink;

// Ops handed out by servers are checked against the access lists; the
// option modes are put back.
void OnChannelMode(ServiceContext& ctx, ServerLink& link, const ChannelModeChanged& event);
// A topic change by someone below AOP, or by a server, is answered with the
// kept topic; an AOP's topic is kept.
void OnTopic(ServiceContext& ctx, ServerLink& link, const TopicChanged& event);

}  // namespace kestrune
