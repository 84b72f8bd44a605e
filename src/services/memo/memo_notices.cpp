// The notice that memos are waiting for a nick.
#include "services/memo/memo_notices.h"

#include <string>

#include "state/service_context.h"
#include "state/replies.h"

namespace kestrune {

void SendUnreadMemosNotice(ServiceContext& ctx, std::string_view nick, std::uint16_t record) {
    const NickStore& store = *ctx.nicks;
    // Record 0 means no registered nick, and an index past NickCount is not a live record, so
    // either one sends nothing.
    if (record == 0 || record > store.NickCount) return;
    const unsigned unread = store.NickTable[record].UnreadCount;
    // A nick with no unread memo gets no notice at all.
    if (unread == 0) return;
    const std::string& memoServ = ctx.names.memoServ;
    SendNotice(ctx, memoServ, nick,
               "You have " + std::to_string(unread) + " new memo(s). To get, type \"/msg " +
                   ctx.names.nickServ + " IDENTIFY <password>\" and then \"/msg " + memoServ +
                   " list\"");
}

}  // namespace kestrune
