// User mode changes the services follow: +o/-o (IRC operator, which puts a
// staff level in force), +d/-d (masked host) and the guard on +a.
#include "services/oper/user_modes.h"

#include <string>

#include "link/server_link.h"
#include "state/service_context.h"
#include "services/staff_authorization.h"

namespace kestrune {
namespace {

// "*." followed by what comes after the first '.' of the host.
std::string MaskedHost(std::string_view host) {
    const std::size_t dot = host.find('.');
    std::string shown = "*.";
    if (dot != std::string_view::npos) shown += host.substr(dot + 1);
    return shown;
}

}  // namespace

void OnUserMode(ServiceContext& ctx, ServerLink& link, const UserModeChanged& event) {
    const std::size_t e = ctx.users.FindOnline(event.nick);
    if (e == 0) return;
    const std::string_view modes = event.modes;
    bool adding = false;
    for (const char mode : modes) {
        OnlineUser& user = ctx.users[e];
        switch (mode) {
        case '+': adding = true; break;
        case '-': adding = false; break;
        case 'o':
            user.IsOper = adding;
            if (adding) AuthorizeStaff(ctx, link, e);
            break;
        case 'd': user.ShownHost = adding ? MaskedHost(user.Host) : user.Host; break;
        case 'a':
            if (adding) GuardAdminMode(ctx, link, e);
            break;
        default: break;
        }
    }
}

}  // namespace kestrune
