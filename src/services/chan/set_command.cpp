// ChanServ SET: the options, texts, password and founder of a channel, for
// the user who proved its password. SET changes the record only; the options
// take effect at the channel's next join or mode change.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/chan/channel_access.h"
#include "state/service_context.h"
#include "store/text.h"

namespace kestrune {

namespace {

struct FlagOption {
    std::string_view name;
    std::uint8_t ChannelRecord::*flag;
    std::string_view enabled;
    std::string_view disabled;
    // PROTECT keeps the channel -ims, so it and these modes exclude each other.
    bool excludesProtect;
};

// In the order the options are tested.
const FlagOption kFlags[] = {
    {"protect", &ChannelRecord::Protect, "Protect has been enabled.", "Protect has been disabled.",
     false},
    {"moderated", &ChannelRecord::Moderated, "Moderated has been enabled.",
     "Moderated has been disabled.", true},
    {"leaveops", &ChannelRecord::LeaveOps, "LeaveOps has been enabled.",
     "LeaveOps has been disabled.", false},
    {"restrict", &ChannelRecord::Restrict,
     "The channel now has restricted access turned on.  Only AutoVoices and above may join.",
     "Restricted access for that channel has been disabled.", false},
    {"secret", &ChannelRecord::Secret, "Secret has been enabled.", "Secret has been disabled.",
     true},
    {"inviteonly", &ChannelRecord::InviteOnly, "InviteOnly has been enabled.",
     "InviteOnly has been disabled.", true},
};

void SetFlag(const ServiceCall& call, ChannelRecord& record, const FlagOption& option) {
    const std::string value = FoldCase(call.request.arg[3]);
    if (value == "off") {
        record.*option.flag = 0;
        return call.Reply(option.disabled);
    }
    if (value != "on") return call.Reply("Valid options are ON and OFF.");
    record.*option.flag = 1;
    if (option.flag == &ChannelRecord::Protect) {
        for (const FlagOption& other : kFlags) {
            if (other.excludesProtect) record.*other.flag = 0;
        }
    } else if (option.excludesProtect) {
        record.Protect = 0;
    }
    call.Reply(option.enabled);
}

// ON and OFF alike make the caller's current nick the founder: it is how an
// owner who changed nicks takes the channel along.
void SetFounder(const ServiceCall& call, ChannelRecord& record) {
    if (call.callerNick == 0) return call.Reply("Your nick isn't registered");
    record.Founder = call.callerNick;
    call.Reply("You have now been set as the founder of " + record.Name.str() + ".");
}

void SetPassword(const ServiceCall& call, ChannelRecord& record) {
    // A banished channel keeps its empty password: with any other it could
    // be identified to and used.
    if (record.Password.empty())
        return call.Reply("You may not change the password of a banished channel.");
    const std::string password(call.request.arg[3]);
    record.Password = password;
    call.Reply("The channel password for " + record.Name.str() + " is now \002" + password + "\002.");
    call.Reply("Please remember your password.");
    call.Reply("Remember, passwords are CaSE SenSITiVE (like 'muffin' would not qualify for "
               "'MufFin')");
}

}  // namespace

void ChanServSet(const ServiceCall& call) {
    const std::uint16_t channel = FindChannel(*call.ctx.channels, call.request.arg[1]);
    if (channel == 0) return call.Reply("That channel does not exist.");
    ChannelRecord& record = call.ctx.channels->Channels[channel];
    if (!StandingIn(call.ctx, call.request.user, channel).identified) {
        call.Reply("That command needs password identification.");
        call.Reply("/msg " + std::string(call.service) + " IDENTIFY " + record.Name.str() +
                   " <password>");
        return;
    }
    const std::string option = FoldCase(call.request.arg[2]);
    if (option == "founder") return SetFounder(call, record);
    // Every other option needs a value. An empty password in particular would
    // banish the channel.
    if (call.request.arg[3].empty()) {
        call.Reply("Invalid Syntax.");
        call.Reply("You are using a nonexistant option or missing a parameter.");
        return;
    }
    const std::string_view text = call.request.argRest[3];
    if (option == "url") {
        record.Url = text;
        return call.Reply("URL of " + record.Name.str() + " set to " + std::string(text));
    }
    for (const FlagOption& flag : kFlags) {
        if (option == flag.name) return SetFlag(call, record, flag);
    }
    if (option == "description") {
        record.Description = text;
        return call.Reply("Description of " + record.Name.str() + " changed to " + std::string(text));
    }
    if (option == "passwd") return SetPassword(call, record);
    call.Reply("Unknown SET option, Try /msg " + std::string(call.service) + " help set");
}

}  // namespace kestrune
