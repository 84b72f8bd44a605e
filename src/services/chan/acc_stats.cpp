// ChanServ ACC and STATS: anyone may ask for a user's standing in a channel
// and for the totals over all channels.
#include <algorithm>
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/channel_access.h"
#include "state/service_context.h"
#include "store/filled_positions.h"

namespace kestrune {

namespace {

// 7 identified to the channel, 6 identified to the founder's nick, then 5
// founder down to 1 AutoVoice by recorded address, 0 none.
int AccessNumber(const ServiceContext& ctx, std::size_t user, std::uint16_t channel) {
    // The standing is read once and ranked from the top down, so the first true test sets the
    // number; a user who gave the channel password and also matches the founder's address gets 7,
    // not 5.
    const OnlineUser& entry = ctx.users[user];
    const ChannelStanding standing = StandingIn(ctx, user, channel);
    const std::uint16_t founder = ctx.channels->Channels[channel].Founder;
    if (standing.identified) return 7;
    // This compares the nick the user identified to against the founder's nick index; a channel
    // whose Founder index is 0 can never give 6.
    if (entry.Identified() && founder != 0 && entry.IdentifiedNick == founder) return 6;
    if (standing.founder) return 5;
    if (standing.cofounder) return 4;
    if (standing.sop) return 3;
    if (standing.aop) return 2;
    if (standing.avoice) return 1;
    return 0;
}

}  // namespace

// Reports the standing of the named nick, not of the caller: arg[1] is the channel and arg[2] the
// nick. The reply reads ACC, both names as typed, the user's user@shown-host, then the number from
// AccessNumber.
void ChanServAcc(const ServiceCall& call) {
    const std::string typedChannel(call.request.arg[1]);
    const std::string typedNick(call.request.arg[2]);
    const std::uint16_t channel = FindChannel(*call.ctx.channels, typedChannel);
    if (channel == 0) return call.Reply("Channel \002" + typedChannel + "\002 is not registered.");
    const std::size_t user = call.ctx.users.FindOnline(typedNick);
    if (user == 0) return call.Reply("\002" + typedNick + "\002 is not online now.");
    const OnlineUser& entry = call.ctx.users[user];
    call.Reply("ACC " + typedChannel + " " + typedNick + " " + entry.User + "@" + entry.ShownHost +
               " " + std::to_string(AccessNumber(call.ctx, user, channel)));
}

void ChanServStats(const ServiceCall& call) {
    const ChannelTable& table = *call.ctx.channels;
    // Sums the stored list counts of each filled channel as recorded, without the clamping to list
    // capacity that the list commands apply.
    unsigned aops = 0, sops = 0, akicks = 0;
    for (const std::size_t k : Filled(table.Channels, table.ChannelCount)) {
        aops += table.Channels[k].AopCount;
        sops += table.Channels[k].SopCount;
        akicks += table.Channels[k].AkickCount;
    }
    call.Reply(std::to_string(table.ChannelCount) + " channels registered");
    call.Reply(std::to_string(aops) + " AOP entries");
    call.Reply(std::to_string(sops) + " SOP entries");
    call.Reply(std::to_string(akicks) + " AKICK entries");
    call.Reply("End of STATS.");
}

}  // namespace kestrune
