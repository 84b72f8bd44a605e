// ChanServ INVITE, OP, DEOP, MODE and UNMODE: the channel service acts on the
// live channel for users with standing in it. The channel is named to the
// server as the user typed it.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/live_channel.h"

namespace kestrune {

namespace {

// OP and DEOP: one MODE line for the whole nick list. Fourteen mode letters
// cover at most fourteen nicks; the server applies its own limit anyway.
void ChangeOps(const ServiceCall& call, std::string_view letters) {
    const std::string_view nicks = call.request.argRest[2];
    if (call.request.arg[2].empty()) return call.InvalidSyntax("Usage: OP/DEOP #channel <nick>");
    const std::uint16_t channel = ChannelForAop(call);
    if (channel == 0) return;
    const std::string typed(call.request.arg[1]);
    call.link.ChannelMode(call.service, typed, std::string(letters) + " " + std::string(nicks));
    // "oped" or "deoped": the command word as the user gave it, folded.
    call.Reply(call.request.command + "ed user(s) \"" + std::string(nicks) + "\" in " + typed);
    MarkServiceInChannel(call, channel);
}

// MODE, and UNMODE as a MODE with fixed arguments. The mode text goes to the
// server unchecked: it is the channel's operators' own business.
void SetModes(const ServiceCall& call, std::string_view arguments) {
    if (call.request.arg[1].empty())
        return call.InvalidSyntax("Usage: MODE #channel <modes>  -OR-  UNMODE #channel");
    const std::uint16_t channel = ChannelForAop(call);
    if (channel == 0) return;
    // The channel is the first word of the text; the rest goes as typed.
    const std::size_t blank = arguments.find(' ');
    call.link.ChannelMode(call.service, arguments.substr(0, blank),
                          blank == std::string_view::npos ? std::string_view()
                                                          : arguments.substr(blank + 1));
    call.Reply("Request of mode " + std::string(arguments) + " complete.");
    MarkServiceInChannel(call, channel);
}

}  // namespace

void ChanServInvite(const ServiceCall& call) {
    const std::uint16_t channel =
        ChannelWithStanding(call, &ChannelStanding::AutoVoiceOrAbove,
                            "Access denied.  You must have AutoVoice access or higher.");
    if (channel == 0) return;
    const std::string typed(call.request.arg[1]);
    const std::string service(call.service);
    call.link.JoinChannel(service, typed);
    call.link.ChannelMode(service, typed, "+o " + service);
    call.link.Invite(service, call.request.sender, typed);
    MarkServiceInChannel(call, channel);
}

void ChanServOp(const ServiceCall& call) { ChangeOps(call, "+oooooooooooooo"); }
void ChanServDeop(const ServiceCall& call) { ChangeOps(call, "-oooooooooooooo"); }

void ChanServMode(const ServiceCall& call) { SetModes(call, call.request.argRest[1]); }

void ChanServUnmode(const ServiceCall& call) {
    // Every mode that can keep a user out of the channel.
    SetModes(call, std::string(call.request.arg[1]) + " -ispklm *");
}

}  // namespace kestrune
