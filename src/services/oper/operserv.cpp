// OperServ: the command dispatch. Every request but STRMATCH is logged, the
// refused ones too. Rows are tried in table order; a word the caller's level
// does not reach is answered by the first gate the caller falls below.
#include <string>

#include "services/command_table.h"
#include "services/oper/oper_commands.h"
#include "services/oper/staff_commands.h"
#include "state/staff_access.h"

namespace kestrune {

namespace {

const CommandRow kDispatch[] = {
    // Any IRC operator, services-ignored ones included.
    {"help", kAnyone, OperServHelp},
    {"uptime", kAnyone, OperServUptime},
    {"staff", kAnyone, OperServStaff},
    {"global", kAnyone, OperServGlobal},
    {"broad", kAnyone, OperServBroad},
    {"mkill", kAnyone, OperServMkill},
    {"clone", kAnyone, OperServClone},
    {"mkick", kAnyone, OperServMkick},
    {"invite", kAnyone, OperServInvite},
    {"mode", kAnyone, OperServMode},
    {"unmode", kAnyone, OperServUnmode},
    {"autokill", kServicesOperator, OperServAutokill},
    {"akill", kServicesOperator, OperServAkill},
    {"rakill", kServicesOperator, OperServRakill},
    {"noexpire", kServicesAdministrator, OperServNoexpire},
    {"ignore", kServicesAdministrator, OperServIgnore},
    {"unignore", kServicesAdministrator, OperServUnignore},
    {"jupe", kServicesAdministrator, OperServJupe},
    {"servop", kServicesAdministrator, OperServServop},
    {"raw", kServicesRoot, OperServRaw},
    {"servadm", kServicesRoot, OperServServadm},
    {"shutdown", kServicesRoot, OperServShutdown},
    {"restart", kServicesRoot, OperServRestart},
    {"die", kServicesRoot, OperServDie},
};

// A word no row took for this caller. The answer depends on the caller's
// level alone: it names the lowest level the caller lacks, which is also
// what an unknown word gets. A Root Administrator hears nothing.
void RefuseByLevel(const ServiceCall& call) {
    const int access = call.Caller().ServicesAccess;
    if (access < kServicesOperator) {
        call.ctx.LogLine("Failed " + call.ctx.names.operServ + " request by " + call.CallerMask() +
                         " : :" + std::string(call.request.text));
        return call.Reply("Sorry, that command either does not exist or is for Services "
                          "Operators only.");
    }
    if (access < kServicesAdministrator) {
        return call.Reply("Sorry, that command does not exist or is for Services "
                          "Administrators only.");
    }
    if (access < kServicesRoot) {
        return call.Reply("That command either does not exist or is for Services Root "
                          "Administrators only.");
    }
}

}  // namespace

void OperServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request) {
    // The routing refuses non-operators with a notice; anyone else who is
    // not an IRC operator (or not in the table) is not served.
    if (request.user == 0 || request.user > ctx.users.Count()) return;
    if (!ctx.users[request.user].IsOper) return;
    const ServiceCall call = MakeServiceCall(ctx, link, request, ctx.names.operServ);
    if (request.command == "strmatch") return OperServStrmatch(call);

    ctx.LogLine(call.CallerMask() + " requested OperServ " + request.command + " " +
                std::string(request.argRest[1]));
    if (!RunCommand(kDispatch, call)) RefuseByLevel(call);
}

}  // namespace kestrune
