// MemoServ FORWARD and IGNOREALL: where the caller's memos go, and whether
// any arrive at all.
#include <string>

#include "services/memo/memo_call.h"
#include "store/text.h"

namespace kestrune {

// Sets the caller's MemoForward to the named nick once that nick's password is given. FORWARD
// therefore needs the target's password, not the caller's.
void MemoForwardTo(const ServiceCall& call) {
    const ServiceRequest& request = call.request;
    if (request.arg[2].empty()) return call.InvalidSyntax("Usage: FORWARD <nick> <password>");
    NickStore& store = call.store();
    const std::uint16_t target = FindNick(store, request.arg[1]);
    if (target == 0) return call.Reply("Nick " + std::string(request.arg[1]) + " is not registered.");
    const NickRecord& record = store.NickTable[target];
    // The stored Password is compared with argument 2 exactly, including case.
    if (record.Password.view() != request.arg[2]) {
        return call.Reply("Invalid password for \002" + record.Nick.str() + "\002");
    }
    // Forwarding to the caller's own record ends forwarding.
    call.CallerRecord().MemoForward = target;
    call.Reply("Memos now forward to nick " + std::string(request.arg[1]));
}

void MemoIgnoreAll(const ServiceCall& call) {
    // The setting word is folded, so ON, On and on all count; anything else, including an empty
    // word, gets the usage line.
    const std::string setting = FoldCase(call.request.arg[1]);
    if (setting == "on") {
        call.CallerRecord().IgnoreMemos = 1;
        call.Reply("You will not receive any memos from now on, or until you use IGNOREALL OFF.");
    } else if (setting == "off") {
        call.CallerRecord().IgnoreMemos = 0;
        call.Reply("You will now receive memos.");
    } else {
        call.InvalidSyntax("Usage: IGNOREALL {on|off}");
    }
}

}  // namespace kestrune
