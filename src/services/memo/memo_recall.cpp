// MemoServ RECALL: takes back the highest-numbered memo the caller left with
// a nick.
#include <algorithm>
#include <string>

#include "services/memo/memo_call.h"
#include "store/text.h"

namespace kestrune {

// Walks the named nick's memos from the highest position down and deletes the first one whose
// sender matches the caller, ignoring case. It then tells both the caller and the named nick.
void MemoRecall(const ServiceCall& call) {
    const ServiceRequest& request = call.request;
    const std::string_view named = request.arg[1];
    if (named.empty()) return call.InvalidSyntax("Usage: RECALL <nickname>");
    NickStore& store = call.store();
    const std::uint16_t holder = FindNick(store, named);
    if (holder == 0) return call.Reply("That nick is not registered.");

    // Starting at the smaller of MemoCount and kMaxMemosPerNick keeps k inside the per-nick array;
    // after k reaches 1, the decrement makes it 0 and the loop ends.
    for (std::size_t k = std::min<std::size_t>(store.NickTable[holder].MemoCount, kMaxMemosPerNick);
         k >= 1; --k) {
        if (!SameFolded(MemoSenderAt(store, holder, k), request.sender)) continue;
        DeleteMemo(store, holder, k);
        call.Reply("The last memo you sent to " + std::string(named) + " was deleted.");
        // The recipient's notice goes from MemoServ to the name as typed and gives the recalled
        // memo's position.
        call.link.Reply(call.ctx.names.memoServ, named,
                   "Memo " + std::to_string(k) + " from " + std::string(request.sender) +
                       " has been recalled.");
        return;
    }
    call.Reply("You did not send a memo to that user.");
}

}  // namespace kestrune
