// ChanServ IDENTIFY (and ID): proves ownership of a channel by its password.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/named_channel.h"

namespace kestrune {

void ChanServIdentify(const ServiceCall& call) {
    const std::string_view password = call.request.arg[2];
    const std::uint16_t index = NamedChannelOrSay(call);
    if (index == 0) return;
    const ChannelRecord& record = call.ctx.channels->Channels[index];
    // A banished channel's empty password matches nothing.
    if (password.empty() || record.Password.view() != password) {
        call.Reply("Invalid password for " + record.Name.str() + ".");
        return;
    }
    call.Caller().IdentifiedChannel = index;
    call.Reply("You now have founder access to " + record.Name.str());
}

}  // namespace kestrune
