#pragma once
// Staff events told to the network's operators, from the OperServ client.
#include <string_view>

namespace kestrune {

class ServiceContext;
class ServerLink;

// A message to the network's operators from the OperServ client.
void SendGlobops(const ServiceContext& ctx, ServerLink& link, std::string_view text);
// A notice to the network's operators from the OperServ client.
void SendGnotice(const ServiceContext& ctx, ServerLink& link, std::string_view text);

}  // namespace kestrune
