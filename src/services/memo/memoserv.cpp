// MemoServ: help for anybody; every other command only for a caller
// identified to a registered nick, acting on that nick's memos.
#include <string>

#include "services/command_table.h"
#include "services/memo/memo_call.h"
#include "services/nick/password_gate.h"

namespace kestrune {

namespace {

constexpr CommandRow kCommands[] = {
    {"list", kAnyone, MemoList},   {"read", kAnyone, MemoRead},
    {"del", kAnyone, MemoDelete},  {"send", kAnyone, MemoSend},
    {"purge", kAnyone, MemoPurge}, {"recall", kAnyone, MemoRecall},
    {"forward", kAnyone, MemoForwardTo}, {"ignoreall", kAnyone, MemoIgnoreAll},
};

}  // namespace

void MemoServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request) {
    const ServiceCall call = MakeServiceCall(ctx, link, request, ctx.names.memoServ);
    if (request.command == "help") return MemoHelp(call);

    const std::string& nickServ = ctx.names.nickServ;
    if (call.callerNick == 0) {
        return call.Reply("Your nick has not been registered. For instructions on registering "
                          "your nickname, type: /msg " + nickServ + " help");
    }
    // Identified to this very nick: a password for another nick opens nothing here.
    if (!HasIdentifiedTo(ctx, request.user, call.callerNick)) {
        return call.Reply("You must identify to your nick.  Type /msg " + nickServ +
                          " IDENTIFY <password>");
    }
    if (!RunCommand(kCommands, call)) call.UnknownCommand();
}

}  // namespace kestrune
