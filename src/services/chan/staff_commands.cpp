// ChanServ GETPASS and OVERRIDE: services staff reading a channel's password
// and taking founder access to it. Each use is announced to the operators;
// the network's own channel is out of their reach.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/staff_notices.h"
#include "state/service_context.h"
#include "store/text.h"

namespace kestrune {

namespace {

// "<caller nick>!<user>@<host>" with the real host.
std::string CallerMask(const ServiceCall& call) {
    return std::string(call.request.sender) + "!" + call.Caller().Address();
}

bool IsOperChannel(const ServiceCall& call) {
    return FoldCase(call.request.arg[1]) == FoldCase(call.ctx.names.operChannel);
}

}  // namespace

void ChanServGetpass(const ServiceCall& call) {
    // Every attempt is on record, whoever makes it. "ChanServ" is the
    // service's own name here, not the configured nick.
    call.ctx.LogLine(CallerMask(call) + " requested ChanServ " + call.request.command + " " +
                     std::string(call.request.argRest[1]));
    const OnlineUser& caller = call.Caller();
    const std::string typed(call.request.arg[1]);
    const std::string failed = std::string(call.request.sender) + " failed an attempt to getpass " + typed;
    if (!caller.IsOper) {
        call.Reply("Sorry, that command is for Services Operators only.");
        return SendGnotice(call.ctx, call.link, failed);
    }
    if (caller.ServicesAccess < kServicesOperator) {
        call.Reply("Sorry, that command is for Service Operators and above only.");
        return SendGnotice(call.ctx, call.link, failed);
    }
    const std::uint16_t channel = FindChannel(*call.ctx.channels, typed);
    if (channel == 0) return call.Reply(typed + " is not registered.");
    if (IsOperChannel(call))
        return call.Reply("You cannot retrieve the password of the Network Channel.");
    const ChannelRecord& record = call.ctx.channels->Channels[channel];
    SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " used getpass command on " +
                              record.Name.str());
    call.Reply("The password for " + record.Name.str() + " is " + record.Password.str());
}

void ChanServOverride(const ServiceCall& call) {
    const std::uint16_t channel = FindChannel(*call.ctx.channels, call.request.arg[1]);
    if (channel == 0) return call.Reply("That channel isn't registered.");
    const ChannelRecord& record = call.ctx.channels->Channels[channel];
    OnlineUser& caller = call.Caller();
    const std::uint16_t founder = record.Founder < kNickSlots ? record.Founder : 0;
    // Equal standing is enough; only a superior founder is out of reach.
    if (caller.ServicesAccess < call.ctx.nicks->NickTable[founder].StaffLevel) {
        return call.Reply("The founder of that channel has a higher Services access than you.  "
                          "You may not use OVERRIDE on it.");
    }
    if (IsOperChannel(call)) return call.Reply("You may NOT use OVERRIDE on the network channel.");
    const std::string announcement = CallerMask(call) + " used OVERRIDE on " + record.Name.str();
    SendGlobops(call.ctx, call.link, announcement);
    caller.IdentifiedChannel = channel;
    call.Reply("You now have founder access to " + record.Name.str());
    call.ctx.LogLine(announcement);
}

}  // namespace kestrune
