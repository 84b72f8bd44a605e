// ChanServ MKICK and UNBAN: the channel service asks the server for the
// channel's members or bans, and the server's replies (352 and 367) are
// answered with a kick or a -b each by the server-reply handling.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/live_channel.h"
#include "state/service_context.h"

namespace kestrune {

void ChanServMkick(const ServiceCall& call) {
    const std::uint16_t channel = ChannelForAop(call);
    if (channel == 0) return;
    const std::string name = call.ctx.channels->Channels[channel].Name.str();
    const std::string service(call.service);
    const std::string sender(call.request.sender);
    // The WHO goes first, so that the channel service is not among the
    // members listed and kicks everyone but itself. +i keeps them out.
    call.link.ListChannelMembers(service, name);
    call.link.JoinChannel(service, name);
    call.link.ChannelMode(service, name, "+io " + service);
    call.Reply("MassKicking " + name + "...");
    call.link.Kick(service, name, sender, "MassKick");
    call.link.Invite(service, sender, name);
}

void ChanServUnban(const ServiceCall& call) {
    const std::uint16_t channel = ChannelForAop(call);
    if (channel == 0) return;
    call.Reply("Clearing bans on " + call.ctx.channels->Channels[channel].Name.str());
    // The ban list is asked for in NickServ's name; every 367 that comes back
    // is lifted by ChanServ.
    call.link.ListChannelBans(call.ctx.names.nickServ, call.request.arg[1]);
    MarkServiceInChannel(call, channel);
}

}  // namespace kestrune
