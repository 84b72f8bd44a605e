#include "services/nick/password_rule.h"

#include "link/engine.h"
#include "services/nick/nick_reply.h"

namespace kestrune {

bool RefuseOverlongPassword(Engine& engine, const ServiceRequest& request,
                            std::string_view password) {
    if (password.size() <= decltype(NickRecord::Password)::room()) return false;
    NickReply(engine, request, "Passwords may be at most 20 characters long.");
    return true;
}

}  // namespace kestrune
