#pragma once
// The link as a server: the handshake and the four service clients.
#include <string>

namespace kestrune {

class Engine;

// The handshake with the console's password, server name and description as
// they are now; sent as soon as the connection is open.
void SendHandshake(Engine& engine);

// The configuration lines the uplink needs for the services server, built
// from the console's fields, separated by LF CR.
std::string LinkHintText(const Engine& engine);
// The same lines with the link password replaced by "<password>", one a line.
std::string MaskedLinkHintText(const Engine& engine);

}  // namespace kestrune
