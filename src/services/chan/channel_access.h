#pragma once
// A user's standing in a registered channel. The commands and the channel
// enforcement all ask here, so that a command and the op given on join never
// disagree. Memberships are decided by the recorded address of the listed
// nick, not by the nick the user is using now.
#include <cstddef>
#include <cstdint>

#include "state/service_context.h"

namespace kestrune {

struct ChannelStanding {
    bool founder = false;
    bool cofounder = false;
    bool sop = false;
    bool aop = false;
    bool avoice = false;
    bool identified = false;  // proven by the channel password this connection

    // Each "or above" is a set of memberships, not a rank: AutoVoice is not
    // part of AOP or above.
    bool AutoVoiceOrAbove() const { return avoice || AopOrAbove(); }
    bool AopOrAbove() const { return aop || SopOrAbove(); }
    bool SopOrAbove() const { return sop || CofounderOrAbove(); }
    bool CofounderOrAbove() const { return cofounder || founder || identified; }
};

// The standing of online user `user` (1-based) in channel `channel` (1-based).
// Nobody stands anywhere in channel 0 or for user 0.
ChannelStanding StandingIn(const ServiceContext& ctx, std::size_t user, std::uint16_t channel);

}  // namespace kestrune
