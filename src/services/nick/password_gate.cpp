#include "services/nick/password_gate.h"

#include <string>

#include "link/engine.h"
#include "services/nick/nick_reply.h"

namespace kestrune {

bool HasIdentifiedTo(const Engine& engine, std::size_t user, std::uint16_t record) {
    if (user == 0 || user > engine.users.Count() || record == 0) return false;
    const OnlineUser& entry = engine.users[user];
    return entry.IdentState > 1 && entry.IdentifiedNick == record;
}

bool PassPasswordGate(Engine& engine, const ServiceRequest& request, std::uint16_t record,
                      std::string_view firstLine) {
    if (HasIdentifiedTo(engine, request.user, record)) return true;
    NickReply(engine, request, firstLine);
    NickReply(engine, request,
              "Retry after typing /msg " + engine.names.nickServ + " identify <password>");
    return false;
}

}  // namespace kestrune
