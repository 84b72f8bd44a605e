/*
 * Finds the registered channel a command names first and refuses callers whose standing fails a
 * given test; ChannelForAop applies the AOP test.
 */
#include "services/chan/live_channel.h"

#include <string>

#include "state/service_context.h"

namespace kestrune {

std::uint16_t ChannelWithStanding(const ServiceCall& call, StandingTest enough,
                                  std::string_view refusal) {
    const std::uint16_t channel = FindChannel(*call.ctx.channels, call.request.arg[1]);
    if (channel == 0) {
        call.Reply("That channel is not registered.");
        return 0;
    }
    // `enough` is a member-function pointer called on the standing freshly computed for the
    // caller, so one helper serves every standing level.
    if (!(StandingIn(call.ctx, call.request.user, channel).*enough)()) {
        call.Reply(refusal);
        return 0;
    }
    return channel;
}

std::uint16_t ChannelForAop(const ServiceCall& call) {
    // One blank after the period, unlike the AutoVoice refusal.
    return ChannelWithStanding(call, &ChannelStanding::AopOrAbove,
                               "Access denied. You must have AOP access or higher.");
}

void MarkServiceInChannel(const ServiceCall& call, std::uint16_t channel) {
    // The flag stays set until something clears it.
    call.ctx.channels->Channels[channel].ServInChannel = 1;
}

}  // namespace kestrune
