// MemoServ SEND: a memo to one registered nick (or to its forwarding
// target), or from a Services Administrator to every registered nick.
#include <algorithm>
#include <string>

#include "services/memo/memo_call.h"
#include "store/filled_positions.h"
#include "store/text.h"

namespace kestrune {

namespace {

constexpr std::string_view kGlobalTarget = "%global";
constexpr std::string_view kGlobalSender = "[Global Memo]";
constexpr std::size_t kMaxMemosFromOneSender = 8;

bool MaySendGlobal(const ServiceCall& call) {
    const ServiceRequest& request = call.request;
    if (request.user == 0 || request.user > call.ctx.users.Count()) return false;
    const OnlineUser& user = call.ctx.users[request.user];
    return user.ServicesAccess >= kServicesAdministrator && user.IsOper;
}

// Every nick with room gets the memo, then the network sees it as a notice.
void SendGlobalMemo(const ServiceCall& call, std::string_view text) {
    NickStore& store = call.store();
    std::size_t refused = 0;
    for (std::uint16_t index = 1; index <= store.NickCount && index <= kMaxNicks; ++index) {
        if (store.NickTable[index].MemoCount >= kMaxMemosPerNick) continue;
        if (!AddMemo(store, index, kGlobalSender, text)) ++refused;
    }
    call.link.NetworkNotice(call.ctx.names.memoServ, std::string(kGlobalSender) + " " + std::string(text));
    // Only a full memo store refuses a nick with room; the sender must know
    // the memo did not reach everybody.
    if (refused > 0) {
        call.Reply("The memo store is full: " + std::to_string(refused) +
                   " nick(s) did not get the global memo.");
        call.ctx.LogLine("The memo store is full (4096 memos): " + std::to_string(refused) +
                    " nick(s) did not get the global memo.");
    }
}

std::size_t MemosFrom(const NickStore& store, std::uint16_t recipient, std::string_view sender) {
    std::size_t count = 0;
    const NickRecord& record = store.NickTable[recipient];
    for (const std::size_t k : Filled(record.MemoSlots, record.MemoCount)) {
        if (SameFolded(MemoSenderAt(store, recipient, k), sender)) ++count;
    }
    return count;
}

// Tells the user online under the nick that was named (not a forwarding
// target) that a memo arrived; n is the number the memo has. The notice goes
// to the nick the user is online as: the folded name SEND works with turns
// '_' into DEL and '[' into '{', which would reach nobody or somebody else.
void NotifyNamedNick(const ServiceCall& call, std::string_view named, std::size_t n) {
    ServiceContext& ctx = call.ctx;
    const std::size_t e = ctx.users.FindOnline(named);
    if (e == 0) return;
    const OnlineUser& user = ctx.users[e];
    std::string text = "New memo from " + std::string(call.request.sender) + ".  To get: /msg " +
                       ctx.names.memoServ + " read " + std::to_string(n);
    if (!user.Identified()) text += " after you identify to " + ctx.names.nickServ;
    call.link.Reply(ctx.names.memoServ, user.Nick.str(), text);
}

}  // namespace

void MemoSend(const ServiceCall& call) {
    const ServiceRequest& request = call.request;
    if (request.arg[2].empty()) return call.InvalidSyntax("Usage: SEND <nickname> <text>");
    const std::string target = FoldCase(request.arg[1]);
    const std::string_view text = request.argRest[2];
    NickStore& store = call.store();

    if (target == kGlobalTarget && MaySendGlobal(call)) return SendGlobalMemo(call, text);

    std::uint16_t recipient = FindNick(store, target);
    if (recipient == 0) return call.Reply("Nick " + target + " not registered");
    const std::uint16_t forward = store.NickTable[recipient].MemoForward;
    if (forward != recipient && forward >= 1 && forward <= store.NickCount) {
        recipient = forward;
        call.Reply("Forwarding to " + store.NickTable[recipient].Nick.str());
    }
    const NickRecord& holder = store.NickTable[recipient];
    if (holder.IgnoreMemos) return call.Reply("User " + target + " does not receive memos. Sorry.");
    if (holder.MemoCount >= kMaxMemosPerNick) {
        call.ctx.LogLine("The memo list of " + holder.Nick.str() + " is full (64 memos): a memo "
                         "from " + std::string(request.sender) + " was refused.");
        return call.Reply("Sorry, but the user who you are trying to send a memo to already has a "
                          "full memo list. Please try again later.");
    }
    if (MemosFrom(store, recipient, request.sender) >= kMaxMemosFromOneSender) {
        return call.Reply("Sorry, but you have sent 8 memos to this user already.  You cannot send "
                          "any more.");
    }
    if (!AddMemo(store, recipient, request.sender, text)) {
        call.ctx.LogLine("The memo store is full (4096 memos): a memo from " +
                         std::string(request.sender) + " to " + holder.Nick.str() +
                         " was refused.");
        return call.Reply("Sorry, but there is no room left for new memos. Please try again later.");
    }
    call.Reply("Memo has been sent to user " + holder.Nick.str());
    NotifyNamedNick(call, target, holder.MemoCount);
}

}  // namespace kestrune
