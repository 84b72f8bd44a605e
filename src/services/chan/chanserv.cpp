// ChanServ: the command dispatch. Rows are tried in this order and the first
// whose word matches handles the message.
#include "services/chan/chan_commands.h"
#include "services/command_table.h"
#include "state/staff_access.h"

namespace kestrune {

namespace {

const CommandRow kDispatch[] = {
    {"getpass", kAnyone, ChanServGetpass},
    {"banish", kServicesAdministrator, ChanServBanish},
    {"register", kAnyone, ChanServRegister},
    {"override", kServicesAdministrator, ChanServOverride},
    {"info", kAnyone, ChanServInfo},
    {"id", kAnyone, ChanServIdentify},
    {"identify", kAnyone, ChanServIdentify},
    {"drop", kAnyone, ChanServDrop},
    {"aop", kAnyone, ChanServAop},
    {"avoice", kAnyone, ChanServAvoice},
    {"sop", kAnyone, ChanServSop},
    {"cofounder", kAnyone, ChanServCofounder},
    {"akick", kAnyone, ChanServAkick},
    {"invite", kAnyone, ChanServInvite},
    {"op", kAnyone, ChanServOp},
    {"deop", kAnyone, ChanServDeop},
    {"mode", kAnyone, ChanServMode},
    {"unmode", kAnyone, ChanServUnmode},
    {"acc", kAnyone, ChanServAcc},
    {"mkick", kAnyone, ChanServMkick},
    {"unban", kAnyone, ChanServUnban},
    {"stats", kAnyone, ChanServStats},
    {"set", kAnyone, ChanServSet},
    {"help", kAnyone, ChanServHelp},
};

}  // namespace

void ChanServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request) {
    // Every command reads the caller's entry; a sender the user table does
    // not know is not served.
    if (request.user == 0 || request.user > ctx.users.Count()) return;
    const ServiceCall call = MakeServiceCall(ctx, link, request, ctx.names.chanServ);
    if (!RunCommand(kDispatch, call)) call.UnknownCommand();
}

}  // namespace kestrune
