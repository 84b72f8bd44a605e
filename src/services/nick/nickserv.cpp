// NickServ: the command dispatch. The tests run in table order and the first
// that applies handles the message.
#include <string_view>

#include "state/service_context.h"
#include "services/command_table.h"
#include "services/nick/nick_commands.h"
#include "services/nick/staff_commands.h"
#include "state/staff_access.h"
#include "services/service_call.h"

namespace kestrune {

namespace {

const CommandRow kDispatch[] = {
    {"sidentify", kAnyone, nullptr},
    {"banish", kServicesAdministrator, NickServBanish},
    {"register", kAnyone, NickServRegister},
    {"drop", kAnyone, NickServDrop},
    {"stats", kAnyone, NickServStats},
    {"access", kAnyone, NickServAccess},
    {"ghost", kAnyone, NickServGhost},
    {"recover", kAnyone, NickServRecover},
    {"release", kAnyone, NickServRelease},
    {"info", kAnyone, NickServInfo},
    {"override", kServicesAdministrator, NickServOverride},
    {"id", kAnyone, NickServIdentify},
    {"identify", kAnyone, NickServIdentify},
    {"acc", kAnyone, NickServAcc},
    {"getpass", kAnyone, NickServGetpass},
    {"set", kAnyone, NickServSet},
    {"help", kAnyone, NickServHelp},
};

}  // namespace

void NickServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request) {
    // Every command may read or change the caller's entry; a sender the user
    // table does not know is not served.
    if (request.user == 0 || request.user > ctx.users.Count()) return;
    const ServiceCall call = MakeServiceCall(ctx, link, request, ctx.names.nickServ);
    if (!RunCommand(kDispatch, call)) call.UnknownCommand();
}

}  // namespace kestrune
