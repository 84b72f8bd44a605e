// Joins to registered channels: ops and voices for the access lists, kicks
// for AutoKicks, restricted, banished and invite-only channels, and the
// option modes and URL.
#include "services/chan/join_enforcement.h"

#include <algorithm>
#include <string>

#include "link/server_link.h"
#include "state/service_context.h"
#include "services/chan/channel_access.h"
#include "store/filled_positions.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The name the channel lines use: the joined name with its letters A-Z in
// lower case, which every IRC server takes for the same channel. Every other
// byte is kept: FoldCase would turn '_' into DEL and '@' into '`', and '['
// into '{', which a server that does not fold brackets takes for another
// channel.
std::string LineName(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    }
    return lowered;
}

// The first AutoKick mask, in list order, that matches the user; empty if none.
std::string_view MatchingAkick(const ChannelRecord& record, const OnlineUser& user) {
    const std::string subject = FoldCase(user.FullMask());
    for (const std::size_t k : Filled(record.AkickList, record.AkickCount)) {
        const std::string_view mask = record.AkickList[k].view();
        if (!mask.empty() && StrMatch(FoldCase(mask), subject)) return mask;
    }
    return {};
}

class JoinEnforcer {
public:
    JoinEnforcer(ServiceContext& ctx, ServerLink& link, std::size_t user, std::string_view nick)
        : ctx_(ctx), link_(link), user_(user), nick_(nick),
          cs_(ctx.names.chanServ) {}

    void Enforce(std::string_view joined) {
        if (joined.empty()) return;
        const std::string name = LineName(joined);
        const OnlineUser& user = ctx_.users[user_];
        if (user.IsOper && FoldCase(joined) == FoldCase(ctx_.names.operChannel)) {
            Mode(name, "+o " + nick_);
            return;
        }
        const std::uint16_t index = FindChannel(*ctx_.channels, joined);
        if (index == 0) return;
        ChannelRecord& record = ctx_.channels->Channels[index];
        const ChannelStanding standing = StandingIn(ctx_, user_, index);

        bool served = false;
        if (!record.Password.empty()) {
            if (standing.AopOrAbove()) {
                Mode(name, "+o " + nick_);
                record.LastOpped = ctx_.Now();
                served = true;
            } else if (standing.avoice) {
                Mode(name, "+v " + nick_);
                record.LastOpped = ctx_.Now();
                served = true;
            } else if (const std::string_view mask = MatchingAkick(record, user); !mask.empty()) {
                BanAndKick(record, name, "+o " + ctx_.names.chanServ, mask,
                           "User banned from channel");
            } else if (record.Restrict) {
                BanAndKick(record, name, "+o " + ctx_.names.chanServ, "*!*@" + user.Host,
                           "This channel has restricted access.");
            }
        } else {
            BanAndKick(record, name, "+os " + ctx_.names.chanServ, "*!*@*",
                       "Nobody is allowed to use this channel.");
        }
        if (record.InviteOnly) {
            Mode(name, "+i");
            if (!served) {
                Join(record, name);
                Kick(name, "Channel is invite only");
            }
        }
        if (record.Moderated) Mode(name, "+m");
        if (record.Secret) Mode(name, "+s");
        if (!record.Url.empty()) {
            link_.Numeric("328", nick_, record.Name.str() + " :" + record.Url.str());
        }
    }

private:
    void Mode(std::string_view name, std::string_view change) {
        link_.ChannelMode(cs_, name, change);
    }
    void Join(ChannelRecord& record, std::string_view name) {
        link_.JoinChannelToEnforce(cs_, name);
        record.ServInChannel = 1;
    }
    void Kick(std::string_view name, std::string_view reason) {
        link_.Kick(cs_, name, nick_, reason);
    }
    // The channel service joins, ops itself, bans and kicks.
    void BanAndKick(ChannelRecord& record, std::string_view name, std::string_view selfOp,
                    std::string_view ban, std::string_view reason) {
        Join(record, name);
        Mode(name, selfOp);
        Mode(name, "+b " + std::string(ban));
        Kick(name, reason);
    }

    ServiceContext& ctx_;
    ServerLink& link_;
    std::size_t user_;
    std::string nick_;
    std::string cs_;
};

}  // namespace

void OnJoin(ServiceContext& ctx, ServerLink& link, const ChannelsJoined& event) {
    const std::string_view nick = event.nick;
    const std::size_t user = ctx.users.FindOnline(nick);
    // Standing, host and oper flag all come from the table; a joiner it does
    // not know cannot be judged.
    if (user == 0) return;
    std::string_view list = event.channels;
    JoinEnforcer enforcer(ctx, link, user, nick);
    // Every channel of the line is handled, the oper channel included, so that
    // none escapes by following it.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        enforcer.Enforce(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
}

}  // namespace kestrune
