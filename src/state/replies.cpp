/*
 * Builds protocol lines for the services and sends them through the context. Every line except the
 * NICK introduction starts with ':' and a source. KillUser also updates the nick records and the
 * user table, since the server does not echo the KILL.
 */
#include "state/replies.h"

#include <cstdint>
#include <string>

#include "state/service_context.h"

namespace kestrune {

std::string FromServicesServer(const ServiceContext& ctx, std::string_view text) {
    std::string line;
    // The two extra bytes are the leading ':' and the space.
    line.reserve(ctx.names.serverName.size() + text.size() + 2);
    line += ':';
    line += ctx.names.serverName;
    line += ' ';
    line += text;
    return line;
}

void KillUser(ServiceContext& ctx, std::string_view from, std::string_view nick,
              std::string_view reason) {
    std::string line;
    line.reserve(from.size() + nick.size() + reason.size() + 10);
    line += ':';
    line += from;
    line += " KILL ";
    line += nick;
    line += " :";
    line += reason;
    ctx.SendLine(line);
    const std::uint16_t r = FindNick(*ctx.nicks, nick);
    // Only a nick that has a record gets its enforcement counter cleared.
    if (r != 0) ctx.nicks->NickTable[r].EnforceCounter = 0;
    // For a nick that is not online, FindOnline returns 0 and Remove(0) does nothing.
    ctx.users.Remove(ctx.users.FindOnline(nick));
}

void SendNotice(ServiceContext& ctx, std::string_view from, std::string_view to, std::string_view text) {
    std::string line;
    line.reserve(from.size() + to.size() + text.size() + 12);
    line += ':';
    line += from;
    line += " NOTICE ";
    line += to;
    line += " :";
    // An empty text goes out as one space, so the trailing parameter is never empty.
    line += text.empty() ? std::string_view(" ") : text;
    ctx.SendLine(line);
}

void IntroduceClient(ServiceContext& ctx, std::string_view nick, std::string_view userName,
                     std::string_view realName) {
    // The services server name serves as the client's host.
    IntroduceClient(ctx, nick, userName, ctx.names.serverName, realName);
}

void IntroduceClient(ServiceContext& ctx, std::string_view nick, std::string_view userName,
                     std::string_view host, std::string_view realName) {
    std::string line = "NICK ";
    line += nick;
    line += " 1 1 ";
    line += userName;
    line += ' ';
    line += host;
    line += ' ';
    line += ctx.names.serverName;
    line += " :";
    line += realName;
    ctx.SendLine(line);
}

}  // namespace kestrune
