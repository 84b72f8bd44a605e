#pragma once
// Staff events told to the network's operators, from the OperServ client.
#include <string_view>

namespace kestrune {

class ServiceContext;

// ":<OperServ nick> GLOBOPS :<text>"
void SendGlobops(ServiceContext& ctx, std::string_view text);
// ":<OperServ nick> GNOTICE :<text>"
void SendGnotice(ServiceContext& ctx, std::string_view text);

}  // namespace kestrune
