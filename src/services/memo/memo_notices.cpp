// Unread memo notices. Not built yet.
#include "services/memo/memo_notices.h"

#include "link/engine.h"

namespace kestrune {

void SendUnreadMemosNotice(Engine&, std::string_view, std::uint16_t) {}

}  // namespace kestrune
