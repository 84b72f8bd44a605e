// ChanServ DROP: the user who gave the channel password removes the channel.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/drop_channel.h"

namespace kestrune {

void ChanServDrop(const ServiceCall& call) {
    const std::string_view channel = call.request.arg[1];
    const std::uint16_t index = FindChannel(*call.ctx.channels, channel);
    if (index == 0) {
        call.Reply("The channel " + std::string(channel) + " is not registered.");
        return;
    }
    const ChannelRecord& record = call.ctx.channels->Channels[index];
    const std::string name = record.Name.str();
    if (call.Caller().IdentifiedChannel != index) {
        call.Reply("That command requires password authentication.");
        call.Reply("Retry after typing /msg " + std::string(call.service) + " IDENTIFY " + name +
                   " <password>");
        return;
    }
    call.Reply("Channel " + name + " has been dropped successfully.");
    if (record.ServInChannel)
        call.link.PartChannel(call.service, channel);
    // Clears the caller's IdentifiedChannel with everyone else's.
    DropChannel(call.ctx, index);
}

}  // namespace kestrune
