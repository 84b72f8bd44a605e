/*
 * Works out which of a channel's lists hold a nick whose last recorded address equals the user's
 * current address. The identified flag is set only when the user's IdentifiedChannel is this
 * channel. Each list is scanned up to the smaller of its stored count and its size, and any nick
 * index above kMaxNicks matches nothing.
 */
#include "services/chan/channel_access.h"

#include <algorithm>
#include <string>

namespace kestrune {

namespace {

bool HasAddress(const NickStore& nicks, std::uint16_t index, std::string_view address) {
    if (index > kMaxNicks) return false;
    return nicks.NickTable[index].LastAddress.view() == address;
}

template <class List>
bool AnyHasAddress(const NickStore& nicks, const List& list, std::size_t count,
                   std::string_view address) {
    // A stored count above the list's size scans only the size, and the loop uses the list's own
    // 1-based indexing.
    const std::size_t held = std::min(count, list.size());
    for (std::size_t k = 1; k <= held; ++k) {
        if (HasAddress(nicks, list[k], address)) return true;
    }
    return false;
}

}  // namespace

ChannelStanding StandingIn(const ServiceContext& ctx, std::size_t user, std::uint16_t channel) {
    ChannelStanding standing;
    // An out-of-range user or channel, including 0, returns the default standing with every flag
    // false.
    if (user == 0 || user > ctx.users.Count()) return standing;
    if (channel == 0 || channel > ctx.channels->ChannelCount || channel > kMaxChannels)
        return standing;
    const OnlineUser& entry = ctx.users[user];
    const ChannelRecord& record = ctx.channels->Channels[channel];
    const NickStore& nicks = *ctx.nicks;
    // The address is built once and compared against the founder and every list.
    const std::string address = entry.Address();

    standing.founder = HasAddress(nicks, record.Founder, address);
    standing.cofounder =
        AnyHasAddress(nicks, record.CofounderList, record.CofounderCount, address);
    standing.sop = AnyHasAddress(nicks, record.SopList, record.SopCount, address);
    standing.aop = AnyHasAddress(nicks, record.AopList, record.AopCount, address);
    standing.avoice = AnyHasAddress(nicks, record.AvoiceList, record.AvoiceCount, address);
    standing.identified = entry.IdentifiedChannel == channel;
    return standing;
}

}  // namespace kestrune
