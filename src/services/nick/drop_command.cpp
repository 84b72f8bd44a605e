// NickServ DROP: the owner removes the registration of the current nick.
#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/drop_nick.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/nick/password_gate.h"

namespace kestrune {

void NickServDrop(Engine& engine, const ServiceRequest& request) {
    const std::uint16_t index = CallerNickRecord(engine, request);
    if (index == 0) {
        NickReply(engine, request, "Nick " + std::string(request.sender) + " not registered");
        return;
    }
    if (!PassPasswordGate(engine, request, index, "Password authentication required for that command:"))
        return;
    DropNick(engine, index);
    NickReply(engine, request, "Dropped nick " + std::string(request.sender));
}

}  // namespace kestrune
