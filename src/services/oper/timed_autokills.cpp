#include "services/oper/timed_autokills.h"

#include "link/server_link.h"

#include <string>

#include "services/oper/list_edits.h"
#include "services/staff_notices.h"
#include "state/service_context.h"

namespace kestrune {

// services.conf is not rewritten here: it never holds the minutes, so an
// entry read back from it is permanent anyway. An entry at 0 (a position the
// file filled) becomes permanent at this pass.
void CountDownTimedAutoKills(ServiceContext& ctx, ServerLink& link) {
    ServiceLists& lists = ctx.lists;
    std::size_t i = 1;
    while (i <= lists.AutoKillCount && i <= kListRoom) {
        AutoKillEntry& entry = lists.AutoKillList[i];
        // Only -1 is written for a permanent entry; anything below it is
        // left alone too rather than counted down past the smallest number.
        if (entry.MinutesLeft < 0) {
            ++i;
            continue;
        }
        if (entry.MinutesLeft-- != 1) {
            ++i;
            continue;
        }
        const std::string user = entry.UserMask.str();
        const std::string host = entry.HostMask.str();
        link.RemoveAutoKill(host, user);
        SendGnotice(ctx, link, "Removed timed autokill " + user + "@" + host);
        // The last entry takes this place and is examined next.
        RemoveListEntry(lists.AutoKillList, lists.AutoKillCount, i);
    }
}

}  // namespace kestrune
