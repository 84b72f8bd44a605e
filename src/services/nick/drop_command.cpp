// NickServ DROP: the owner removes the registration of the current nick.
#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/drop_nick.h"
#include "services/nick/nick_commands.h"
#include "services/nick/password_gate.h"

namespace kestrune {

// Drops the registration of the nick the caller is using, after the password gate passes. The
// reply names the sender because the record no longer exists by then.
void NickServDrop(const ServiceCall& call) {
    const std::uint16_t index = CallerNickRecord(call);
    if (index == 0) {
        call.Reply("Nick " + std::string(call.request.sender) + " not registered");
        return;
    }
    if (!PassPasswordGate(call, index, "Password authentication required for that command:"))
        return;
    DropNick(call.ctx, call.link, index);
    call.Reply("Dropped nick " + std::string(call.request.sender));
}

}  // namespace kestrune
