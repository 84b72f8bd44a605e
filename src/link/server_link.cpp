/*
 * Holds the non-virtual parts of ServerLink: defaults and bookkeeping around the dialect's virtual
 * calls, using the shared ServiceContext.
 */
#include "link/server_link.h"

#include <cstdint>

#include "state/service_context.h"

namespace kestrune {

void ServerLink::IntroduceClient(std::string_view nick, std::string_view userName,
                                 std::string_view realName) {
    IntroduceClient(nick, userName, ctx_.names.serverName, realName);
}

void ServerLink::Reply(std::string_view from, std::string_view to, std::string_view text) {
    Notice(from, to, text.empty() ? std::string_view(" ") : text);
}

// After the kill line is sent, a registered nick's enforcement counter is reset and the user is
// taken out of ctx_.users.
void ServerLink::KillUser(std::string_view from, std::string_view nick, std::string_view reason) {
    SendKill(from, nick, reason);
    const std::uint16_t r = FindNick(*ctx_.nicks, nick);
    if (r != 0) ctx_.nicks->NickTable[r].EnforceCounter = 0;
    ctx_.users.Remove(ctx_.users.FindOnline(nick));
}

}  // namespace kestrune
