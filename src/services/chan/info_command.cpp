// ChanServ INFO: anybody may read a channel's record.
#include <cmath>
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/named_channel.h"

namespace kestrune {

namespace {

// The date and time, or the date alone for a stamp of exactly midnight (so a
// channel nobody was ever opped in shows just the zero date).
std::string DateTimeText(DateTime when) {
    return when == std::floor(when) ? FormatDate(when) : FormatDateTime(when);
}

std::string OptionsText(const ChannelRecord& record) {
    std::string options;
    if (record.LeaveOps) options += ", leaveops";
    if (record.Secret) options += ", secret";
    if (record.Moderated) options += ", moderated";
    if (record.InviteOnly) options += ", inviteonly";
    if (record.Protect) options += ", protect";
    if (record.Restrict) options += ", restrict";
    if (record.Password.empty()) options += ", banished";
    if (!options.empty()) options.erase(0, 2);
    return options;
}

}  // namespace

void ChanServInfo(const ServiceCall& call) {
    const std::uint16_t index = NamedChannelOrSay(call);
    if (index == 0) return;
    const ChannelRecord& record = call.ctx.channels->Channels[index];
    const NickRecord& founder =
        call.ctx.nicks->NickTable[record.Founder <= kMaxNicks ? record.Founder : 0];

    call.Reply("\002***\002 Info on " + record.Name.str());
    call.Reply("Founder    : " + founder.Nick.str() + " (" + founder.LastAddress.str() + ")");
    call.Reply("Last Topic : " + record.Topic.str() + " (" + record.TopicSetter.str() + ")");
    call.Reply("Description: " + record.Description.str());
    if (!record.Url.empty()) call.Reply("URL        : " + record.Url.str());
    call.Reply("Options    : " + OptionsText(record));
    call.Reply("Registered : " + DateTimeText(record.Registered));
    call.Reply("Last opping: " + DateTimeText(record.LastOpped));
    call.Reply("\002***\002 End of info");
}

}  // namespace kestrune
