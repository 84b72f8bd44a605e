#pragma once
// Lines every service sends: a line from the services server, a KILL, a
// NOTICE reply from a service client, and the one-line introduction of a
// client of the services server.
#include <string>
#include <string_view>

namespace kestrune {

class ServiceContext;

// ":<server name> <text>": every line the services server sends as itself.
std::string FromServicesServer(const ServiceContext& ctx, std::string_view text);

// ":<from> KILL <nick> :<reason>", and what a KILL brings: the nick's
// enforcement ends and its user leaves the table. The server does not echo
// our own KILL back, so every kill the services make goes through here.
void KillUser(ServiceContext& ctx, std::string_view from, std::string_view nick,
              std::string_view reason);

// ":<from> NOTICE <to> :<text>"; a blank reply line goes out as one blank.
void SendNotice(ServiceContext& ctx, std::string_view from, std::string_view to, std::string_view text);

// "NICK <nick> 1 1 <userName> <server name> <server name> :<realName>".
// Every client the services put on the network (the four services, enforcers,
// clones) is introduced this way: the two-line NICK/USER form crashes servers
// of this dialect.
void IntroduceClient(ServiceContext& ctx, std::string_view nick, std::string_view userName,
                     std::string_view realName);

// The same with a host of the client's own instead of the server name.
void IntroduceClient(ServiceContext& ctx, std::string_view nick, std::string_view userName,
                     std::string_view host, std::string_view realName);

}  // namespace kestrune
