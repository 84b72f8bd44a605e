// OperServ GLOBAL and BROAD: a text for everybody on the network, and one
// for its operators.
#include <string>

#include "services/oper/oper_commands.h"
#include "services/staff_notices.h"
#include "store/text.h"

namespace kestrune {

// A notice to every user, sent by MemoServ.
void OperServGlobal(const ServiceCall& call) {
    const std::string text(call.request.argRest[1]);
    call.link.NetworkNotice(call.ctx.names.memoServ, "[Global Notice] " + text + " [Please do not reply]");
    SendGnotice(call.ctx, call.link, call.CallerMask() + " used global cmd (" + text + ")");
}

// A WALLOPS from the services server in the caller's name: "/me <text>" as
// an action, anything else as said.
void OperServBroad(const ServiceCall& call) {
    const std::string_view sender = call.request.sender;
    const std::string_view rest = call.request.argRest[1];
    std::string text;
    if (FoldCase(rest.substr(0, 3)) == "/me") {
        text = std::string(sender) + " " + std::string(call.request.argRest[2]);
    } else {
        text = "<" + std::string(sender) + "> " + std::string(rest);
    }
    call.link.Wallops(text);
}

}  // namespace kestrune
