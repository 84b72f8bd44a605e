#pragma once
// What the ChanServ commands that act on a live channel share: finding the
// registered channel with the caller's standing in it.
#include <cstdint>
#include <string_view>

#include "services/chan/channel_access.h"
#include "services/service_call.h"

namespace kestrune {

using StandingTest = bool (ChannelStanding::*)() const;

// The registered channel the first argument names, when the caller's standing
// in it passes `enough`; otherwise 0 after answering "That channel is not
// registered." or `refusal`.
std::uint16_t ChannelWithStanding(const ServiceCall& call, StandingTest enough,
                                  std::string_view refusal);

// The same for AOP or above, which most of these commands need.
std::uint16_t ChannelForAop(const ServiceCall& call);

// The channel service may now be in the channel: a DROP has it part.
void MarkServiceInChannel(const ServiceCall& call, std::uint16_t channel);

}  // namespace kestrune
