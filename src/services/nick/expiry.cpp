/*
 * Drops nick records not marked kNoExpire whose LastSeen is older than kExpiryThreshold, then
 * channels whose LastOpped is. Both tables are indexed from 1. After a drop the same index is
 * examined again, so each loop advances only past records it keeps.
 */
#include "services/nick/expiry.h"

#include <cstdint>

#include "services/chan/drop_channel.h"
#include "services/nick/drop_nick.h"
#include "state/service_context.h"

namespace kestrune {

void ExpireRecords(ServiceContext& ctx, ServerLink& link) {
    const DateTime now = ctx.Now();
    NickStore& nicks = *ctx.nicks;
    ChannelTable& channels = *ctx.channels;

    std::uint16_t i = 1;
    while (i <= nicks.NickCount) {
        const NickRecord& record = nicks.NickTable[i];
        if (now - record.LastSeen > kExpiryThreshold && record.NoExpire != kNoExpire) {
            DropNick(ctx, link, i);  // brings the online users' references along
        } else {
            ++i;
        }
    }

    std::uint16_t j = 1;
    while (j <= channels.ChannelCount) {
        if (now - channels.Channels[j].LastOpped > kExpiryThreshold) {
            DropChannel(ctx, j);  // brings the online users' references along
        } else {
            ++j;
        }
    }
}

}  // namespace kestrune
