#pragma once
// The notices that tell a user about memos waiting for a nick.
#include <cstdint>
#include <string_view>

namespace kestrune {

class ServiceContext;
class ServerLink;

// "You have <UnreadCount> new memo(s). To get, ..." from MemoServ to nick
// for nick record `record`; sends nothing when the record has no unread memo.
// Used when a user is recognised (connect, nick change), comes back from AWAY.
void SendUnreadMemosNotice(ServiceContext& ctx, ServerLink& link, std::string_view nick,
                           std::uint16_t record);

}  // namespace kestrune
