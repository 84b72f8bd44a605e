#pragma once
// Staff events told to the network's operators, from the OperServ client.
#include <string_view>

namespace kestrune {

class Engine;

// ":<OperServ nick> GLOBOPS :<text>"
void SendGlobops(Engine& engine, std::string_view text);
// ":<OperServ nick> GNOTICE :<text>"
void SendGnotice(Engine& engine, std::string_view text);

}  // namespace kestrune
