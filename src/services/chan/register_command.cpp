// ChanServ REGISTER and BANISH: both create a channel record by the same
// steps; BANISH makes one with an empty password, which nobody can identify
// to and every join is kicked from.
#include <string>

#include "services/chan/chan_commands.h"
#include "services/staff_notices.h"
#include "store/channel_table.h"

namespace kestrune {

namespace {

// What the two commands give the new record.
struct NewChannel {
    std::string_view name;
    std::string_view password;   // empty only for a banished channel
    std::string_view description;
};

// The checks and the append shared by REGISTER and BANISH, with their
// refusals. `usage` is REGISTER's usage line, or empty for BANISH, whose
// description is never empty. Returns the new index, 0 when refused.
std::uint16_t CreateChannel(const ServiceCall& call, const NewChannel& wanted,
                            std::string_view usage) {
    ServiceContext& ctx = call.ctx;
    const std::uint16_t founder = call.callerNick;
    const std::uint16_t existing = FindChannel(*ctx.channels, wanted.name);
    if (founder == 0) {
        call.Reply("Your nick has not been registered. For more information on how to register "
                   "your nickname, please type: /msg " + ctx.names.nickServ + " help");
        return 0;
    }
    if (!call.Caller().Identified()) {
        call.Reply("You must be identified to " + ctx.names.nickServ +
                   " before registering channels.");
        return 0;
    }
    if (existing != 0) {
        call.Reply("Channel " + ctx.channels->Channels[existing].Name.str() +
                   " is already registered.");
        return 0;
    }
    if (wanted.name.empty() || wanted.name.front() != '#') {
        call.Reply("Invalid channel name.  Channel name must begin with the # symbol.");
        return 0;
    }
    // An empty password (two blanks after the name) would make the channel a
    // banished one that even its founder could never identify to.
    if (!usage.empty() && (wanted.description.empty() || wanted.password.empty())) {
        call.InvalidSyntax(usage);
        return 0;
    }
    const std::uint16_t index = AddChannel(*ctx.channels, *ctx.nicks, wanted.name, founder,
                                           wanted.password, wanted.description, ctx.Now());
    if (index == 0) {
        call.Reply("Sorry, the channel database is full: no more channels can be registered.");
        return 0;
    }
    return index;
}

}  // namespace

void ChanServRegister(const ServiceCall& call) {
    const ServiceRequest& request = call.request;
    // The description is the rest from the third word; an empty third word
    // (two blanks after the password) is no description, as an empty word
    // is no argument for every other command.
    const std::string_view description = request.arg[3].empty() ? "" : request.argRest[3];
    const std::uint16_t index =
        CreateChannel(call, {request.arg[1], request.arg[2], description},
                      "/msg " + std::string(call.service) +
                          " REGISTER #channel <password> <description>");
    if (index == 0) {
        // The administrator learns that the network has outgrown the table.
        if (call.ctx.channels->ChannelCount >= kMaxChannels)
            call.ctx.LogLine("The channel database is full (256 channels): " +
                             std::string(request.arg[1]) + " could not be registered.");
        return;
    }
    call.Reply("The channel " + std::string(request.arg[1]) + " is now registered to you.");
    call.Reply("Your password is " + std::string(request.arg[2]) +
               ", write it down for further use.  Also, passwords are CaSe SeNsItIvE.");
    call.Caller().IdentifiedChannel = index;
}

void ChanServBanish(const ServiceCall& call) {
    const ServiceRequest& request = call.request;
    const std::string channel(request.arg[1]);
    if (request.arg[2].empty()) {
        call.InvalidSyntax("Usage: BANISH #channel <reason>");
        return;
    }
    call.Reply("Banishing " + channel);
    const std::string description = "This channel may not be used: " + std::string(request.argRest[2]);
    const std::uint16_t index = CreateChannel(call, {request.arg[1], "", description}, "");
    if (index == 0) return;

    call.Reply("The channel " + channel +
               " has been successfully banished.  The only way to remove a banish is by using "
               "OVERRIDE and DROP.");
    SendGlobops(call.ctx, call.link, std::string(request.sender) + " banished " + channel);
    call.ctx.LogLine(call.Caller().FullMask() + " banished " + channel);

    ChannelRecord& record = call.ctx.channels->Channels[index];
    record.Topic = "This channel is banished.  It cannot be used.";
    record.TopicSetter = "ChanServ";
    call.Caller().IdentifiedChannel = index;
}

}  // namespace kestrune
