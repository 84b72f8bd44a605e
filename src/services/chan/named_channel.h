#pragma once
// The registered channel a ChanServ command names as its first argument.
#include <cstdint>
#include <string>

#include "services/service_call.h"

namespace kestrune {

// Its index, or 0 after the reply "<channel> is not registered." (the
// channel as typed).
inline std::uint16_t NamedChannelOrSay(const ServiceCall& call) {
    const std::string_view channel = call.request.arg[1];
    const std::uint16_t index = FindChannel(*call.ctx.channels, channel);
    if (index == 0) call.Reply(std::string(channel) + " is not registered.");
    return index;
}

}  // namespace kestrune
