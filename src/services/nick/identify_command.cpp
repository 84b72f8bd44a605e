// NickServ IDENTIFY (and ID): proves ownership of a nick by its password.
#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/enforcement.h"
#include "services/nick/nick_commands.h"
#include "services/staff_authorization.h"

namespace kestrune {

void NickServIdentify(const ServiceCall& call) {
    const std::string& ns = call.ctx.names.nickServ;
    if (call.request.arg[1].empty()) {
        call.Reply("Invalid syntax.");
        call.Reply("Usage: /msg " + ns + " identify [<nickname>] password");
        return;
    }
    const bool nickGiven = !call.request.arg[2].empty();
    const std::string_view target = nickGiven ? call.request.arg[1] : call.request.sender;
    const std::string_view password = nickGiven ? call.request.arg[2] : call.request.arg[1];

    const std::uint16_t index = FindNick(*call.ctx.nicks, target);
    if (index == 0) {
        call.Reply("Nick \002" + std::string(target) + "\002  isn't registered.  Try /msg " + ns +
                      " help");
        return;
    }
    NickRecord& record = Record(call.ctx, index);
    if (record.Password.view() != password) {
        call.Reply("Incorrect password for \002" + record.Nick.str() + "\002");
        return;
    }

    OnlineUser& caller = call.Caller();
    record.LastAddress = caller.User + "@" + caller.Host;
    record.RealName = caller.RealName;
    StopEnforcementCountdown(record);
    call.Reply("Password accepted for nick \002" + std::string(target) + "\002");
    caller.IdentState = IdentState::Identified;
    // +r tells the network the nick in use is identified: only when it is
    // the nick identified to, not whenever the caller knows some password.
    if (index == CallerNickRecord(call))
        call.link.MarkNickRegistered(ns, call.request.sender, true);
    caller.IdentifiedNick = index;
    AuthorizeStaff(call.ctx, call.link, call.request.user, index);
}

}  // namespace kestrune
