// NickServ IDENTIFY (and ID): proves ownership of a nick by its password.
#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/enforcement.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/oper/staff.h"

namespace kestrune {

void NickServIdentify(Engine& engine, const ServiceRequest& request) {
    const std::string& ns = engine.names.nickServ;
    if (request.arg[1].empty()) {
        NickReply(engine, request, "Invalid syntax.");
        NickReply(engine, request, "Usage: /msg " + ns + " identify [<nickname>] password");
        return;
    }
    const bool nickGiven = !request.arg[2].empty();
    const std::string_view target = nickGiven ? request.arg[1] : request.sender;
    const std::string_view password = nickGiven ? request.arg[2] : request.arg[1];

    const std::uint16_t index = FindNick(*engine.nicks, target);
    if (index == 0) {
        NickReply(engine, request,
                  "Nick \002" + std::string(target) + "\002  isn't registered.  Try /msg " + ns +
                      " help");
        return;
    }
    NickRecord& record = Record(engine, index);
    if (record.Password.view() != password) {
        NickReply(engine, request, "Incorrect password for \002" + record.Nick.str() + "\002");
        return;
    }

    OnlineUser& caller = Caller(engine, request);
    record.LastAddress = caller.User + "@" + caller.Host;
    record.RealName = caller.RealName;
    StopEnforcementCountdown(record);
    NickReply(engine, request, "Password accepted for nick \002" + std::string(target) + "\002");
    caller.IdentState = 2;
    // +r tells the network the nick in use is identified: only when it is
    // the nick identified to, not whenever the caller knows some password.
    if (index == CallerNickRecord(engine, request))
        engine.SendLine(":" + ns + " SVSMODE " + std::string(request.sender) + " +r");
    caller.IdentifiedNick = index;
    AuthorizeStaff(engine, request.user, index);
}

}  // namespace kestrune
