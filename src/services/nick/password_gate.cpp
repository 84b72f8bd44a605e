/*
 * Lets a nick-changing command proceed only when the caller's user entry has identified to exactly
 * that record. Otherwise PassPasswordGate sends a refusal and a retry hint.
 */
#include "services/nick/password_gate.h"

#include <string>

#include "state/service_context.h"

namespace kestrune {

bool HasIdentifiedTo(const ServiceContext& ctx, std::size_t user, std::uint16_t record) {
    // A user index of 0 or past Count, or record 0, gives false before any entry is read.
    if (user == 0 || user > ctx.users.Count() || record == 0) return false;
    const OnlineUser& entry = ctx.users[user];
    return entry.Identified() && entry.IdentifiedNick == record;
}

bool PassPasswordGate(const ServiceCall& call, std::uint16_t record,
                      std::string_view firstLine) {
    if (HasIdentifiedTo(call.ctx, call.request.user, record)) return true;
    call.Reply(firstLine);
    call.Reply("Retry after typing /msg " + call.ctx.names.nickServ + " identify <password>");
    return false;
}

}  // namespace kestrune
