/*
 * Removes a channel and keeps each online user's IdentifiedChannel pointing at the same channel as
 * before.
 */
#include "services/chan/drop_channel.h"

#include "state/service_context.h"

namespace kestrune {

void DropChannel(ServiceContext& ctx, std::uint16_t index) {
    ChannelTable& channels = *ctx.channels;
    if (index == 0 || index > channels.ChannelCount) return;
    // This is read before DeleteChannel shrinks the count; dropping the last channel itself takes
    // the first branch, since index equals last.
    const std::uint16_t last = channels.ChannelCount;
    DeleteChannel(channels, index);
    for (std::size_t e = 1; e <= ctx.users.Count(); ++e) {
        std::uint16_t& identified = ctx.users[e].IdentifiedChannel;
        if (identified == index) {
            identified = 0;
        } else if (identified == last) {
            identified = index;
        }
    }
}

}  // namespace kestrune
