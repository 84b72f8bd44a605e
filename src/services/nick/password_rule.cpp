/*
 * Refuses a new password longer than the Password field's room(), telling the caller why.
 */
#include "services/nick/password_rule.h"

#include "state/service_context.h"

namespace kestrune {

bool RefuseOverlongPassword(const ServiceCall& call,
                            std::string_view password) {
    if (password.size() <= decltype(NickRecord::Password)::room()) return false;
    call.Reply("Passwords may be at most 20 characters long.");
    return true;
}

}  // namespace kestrune
