// The notice that memos are waiting for a nick.
#include "services/memo_notices.h"

#include <string>

#include "link/server_link.h"
#include "state/service_context.h"

namespace kestrune {

// Same checks and text as the context-based notice, but sent as a MemoServ reply over the given
// link to nick.
void SendUnreadMemosNotice(ServiceContext& ctx, ServerLink& link, std::string_view nick,
                           std::uint16_t record) {
    const NickStore& store = *ctx.nicks;
    // Record 0, or an index past NickCount, points at no registered nick, so nothing is sent.
    if (record == 0 || record > store.NickCount) return;
    const unsigned unread = store.NickTable[record].UnreadCount;
    if (unread == 0) return;
    const std::string& memoServ = ctx.names.memoServ;
    link.Reply(memoServ, nick,
               "You have " + std::to_string(unread) + " new memo(s). To get, type \"/msg " +
                   ctx.names.nickServ + " IDENTIFY <password>\" and then \"/msg " + memoServ +
                   " list\"");
}

}  // namespace kestrune
