// Mode and topic changes on registered channels: ops handed out by servers
// are checked against the access lists, the option modes and the kept topic
// are put back.
#include "services/chan/channel_events.h"

#include <limits>
#include <string>

#include "link/server_link.h"
#include "state/service_context.h"
#include "services/chan/channel_access.h"
#include "store/decimal_integer.h"
#include "store/text.h"

namespace kestrune {

namespace {

bool IsServer(std::string_view source) { return source.find('.') != std::string_view::npos; }

// The kept topic, with its setter, from the channel service.
void SendKeptTopic(const ServiceContext& ctx, ServerLink& link, std::string_view channel,
                   const ChannelRecord& record, long long stamp) {
    link.SetTopic(ctx.names.chanServ, channel, record.TopicSetter.view(), stamp,
                  record.Topic.view());
}

// The walk's state for one MODE line.
struct ModeWalk {
    ServiceContext& ctx;
    ServerLink& link;
    std::string_view target;
    std::uint16_t channel;         // 0: not registered
    bool fromServer;
    std::string restore;           // letters to set again
    std::string removal;           // letters to take off again

    void Send(std::string_view change, std::string_view parameter = {}) {
        std::string modes(change);
        if (!parameter.empty() || change == "-k") modes += " " + std::string(parameter);
        link.ChannelMode(ctx.names.chanServ, target, modes);
    }
    void Notice(std::string_view to, std::string_view text) {
        link.Notice(ctx.names.chanServ, to, text);
    }

    // A server opped someone: only users with standing keep it.
    void ServerOp(std::string_view nick) {
        const std::size_t user = ctx.users.FindOnline(nick);
        if (user == 0) return;
        const ChannelStanding standing = StandingIn(ctx, user, channel);
        if (standing.avoice) {
            Send("-o", nick);
            Notice(nick, "You are an AutoVoice.");
            return;
        }
        if (standing.AopOrAbove() || ctx.channels->Channels[channel].LeaveOps) return;
        Send("-o", nick);
        Notice(nick, "Channel " + std::string(target) + " is operated by " +
                         ctx.names.chanServ + ".");
    }

    // A server deopped someone: users with standing get it back.
    void ServerDeop(std::string_view nick) {
        const std::size_t user = ctx.users.FindOnline(nick);
        if (user == 0) return;
        const ChannelStanding standing = StandingIn(ctx, user, channel);
        if (standing.AopOrAbove()) {
            Send("+o", nick);
        } else if (standing.avoice) {
            Send("+v", nick);
        }
    }
};

}  // namespace

void OnChannelMode(ServiceContext& ctx, ServerLink& link, const ChannelModeChanged& event) {
    const std::string_view modes = event.modes;
    ModeWalk walk{ctx, link, event.channel, FindChannel(*ctx.channels, event.channel),
                  IsServer(event.source), {}, {}};
    const ChannelRecord* record =
        walk.channel != 0 ? &ctx.channels->Channels[walk.channel] : nullptr;

    // Parameters are taken one by one; a word nobody takes (the timestamp some
    // servers put last) is simply left over.
    std::string_view parameters = event.parameters;
    char sign = 0;
    for (const char mode : modes) {
        if (mode == '-' || mode == '+') {
            sign = mode;
            continue;
        }
        std::string_view parameter;
        if (mode == 'o' || mode == 'k' || mode == 'v' || (mode == 'l' && sign == '+'))
            parameter = SplitWordView(parameters);
        if (record == nullptr) continue;

        if (mode == 'o' && walk.fromServer) {
            if (sign == '+') walk.ServerOp(parameter);
            if (sign == '-') walk.ServerDeop(parameter);
        }
        if (sign == '+' && record->Protect) {
            if (mode == 'k') walk.Send("-k", parameter);
            if (mode == 'l' || mode == 'm' || mode == 'i' || mode == 's' || mode == 'p')
                walk.removal += mode;
        }
        if (sign == '-') {
            if ((mode == 'i' && record->InviteOnly) || (mode == 's' && record->Secret) ||
                (mode == 'm' && record->Moderated) || mode == 'n' || mode == 't')
                walk.restore += mode;
        }
    }
    if (record == nullptr) return;

    if (walk.fromServer && modes.find('o') != std::string_view::npos) {
        std::string kept = "+nt";
        if (record->Secret) kept += 's';
        if (record->InviteOnly) kept += 'i';
        if (record->Moderated) kept += 'm';
        if (record->Protect) kept += "-simpl";
        walk.Send(kept);
        SendKeptTopic(ctx, link, walk.target, *record, 0);
    }
    if (!walk.restore.empty() || !walk.removal.empty()) {
        std::string change;
        if (!walk.restore.empty()) change += "+" + walk.restore;
        if (!walk.removal.empty()) change += "-" + walk.removal;
        walk.Send(change);
    }
}

void OnTopic(ServiceContext& ctx, ServerLink& link, const TopicChanged& event) {
    const std::string_view channel = event.channel;
    const std::uint16_t index = FindChannel(*ctx.channels, channel);
    if (index == 0) return;
    ChannelRecord& record = ctx.channels->Channels[index];
    const std::string_view source = event.source;

    // The kept topic goes back with a stamp just older than the one announced,
    // so that it wins; a stamp that is not a number, or has nothing older,
    // cannot be answered.
    const auto putBack = [&] {
        const DecimalWord stamp =
            ReadDecimal(event.stamp, {.signs = DecimalSigns::Minus,
                                        .low = std::numeric_limits<std::int64_t>::min() + 1,
                                        .high = std::numeric_limits<std::int64_t>::max()});
        if (stamp.kind != NumberWord::Number) return;
        SendKeptTopic(ctx, link, channel, record, stamp.value - 1);
    };

    if (IsServer(source)) return putBack();
    const std::size_t user = ctx.users.FindOnline(source);
    if (user == 0) return;
    if (!StandingIn(ctx, user, index).AopOrAbove()) return putBack();
    record.Topic = event.text;
    record.TopicSetter = source.substr(0, 30);
}

}  // namespace kestrune
