// MemoServ: help for anybody; every other command only for a caller
// identified to a registered nick, acting on that nick's memos.
#include <string>

#include "link/engine.h"
#include "link/replies.h"
#include "services/memo/memo_call.h"
#include "services/nick/password_gate.h"
#include "services/service_request.h"

namespace kestrune {

void MemoCall::Reply(std::string_view text) const {
    SendNotice(engine, engine.names.memoServ, request.sender, text);
}

void MemoCall::InvalidSyntax(std::string_view usage) const {
    Reply("Invalid syntax.");
    Reply(usage);
}

namespace {

struct MemoCommand {
    std::string_view word;
    void (*run)(const MemoCall&);
};

constexpr MemoCommand kCommands[] = {
    {"list", MemoList},   {"read", MemoRead},     {"del", MemoDelete},
    {"send", MemoSend},   {"purge", MemoPurge},   {"recall", MemoRecall},
    {"forward", MemoForwardTo}, {"ignoreall", MemoIgnoreAll},
};

}  // namespace

void MemoServCommand(Engine& engine, const ServiceRequest& request) {
    if (request.command == "help") return MemoHelp(engine, request);

    const MemoCall call{engine, request, FindNick(*engine.nicks, request.sender)};
    const std::string& nickServ = engine.names.nickServ;
    if (call.caller == 0) {
        return call.Reply("Your nick has not been registered. For instructions on registering "
                          "your nickname, type: /msg " + nickServ + " help");
    }
    // Identified to this very nick: a password for another nick opens nothing here.
    if (!HasIdentifiedTo(engine, request.user, call.caller)) {
        return call.Reply("You must identify to your nick.  Type /msg " + nickServ +
                          " IDENTIFY <password>");
    }
    for (const MemoCommand& command : kCommands) {
        if (request.command == command.word) return command.run(call);
    }
    call.Reply("Unknown command \"" + request.command + "\".  Try /msg " + engine.names.memoServ +
               " help");
}

}  // namespace kestrune
