// User mode changes the services follow: +o/-o (IRC operator, which puts a
// staff level in force), +d/-d (masked host) and the guard on +a.
#include <string>

#include "engine/engine.h"
#include "engine/handlers.h"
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

// ":<nick> MODE <nick> :<modes>"
void OnUserMode(Engine& engine, const LineWords& words) {
    const std::size_t e = engine.users.FindOnline(words.Source());
    if (e == 0) return;
    std::string_view modes = words.word[4];
    if (!modes.empty() && modes.front() == ':') modes.remove_prefix(1);
    bool adding = false;
    for (const char mode : modes) {
        OnlineUser& user = engine.users[e];
        switch (mode) {
        case '+': adding = true; break;
        case '-': adding = false; break;
        case 'o':
            user.IsOper = adding;
            if (adding) AuthorizeStaff(engine, e);
            break;
        case 'd': user.ShownHost = adding ? MaskedHost(user.Host) : user.Host; break;
        case 'a':
            if (adding) GuardAdminMode(engine, e);
            break;
        default: break;
        }
    }
}

}  // namespace kestrune
