/*
 * Fills a new user's entry from the service lists and weighs its clone count. ApplyServiceLists
 * resets the entry to normal access, no kill limit and a warn limit of 4, lets matching
 * clone-limit entries replace both limits, then looks for an autokill match and, failing that, an
 * ignore match. CheckClones reads the KillLimit and WarnLimit that ApplyServiceLists left in the
 * same OnlineUser entry.
 */
#include "services/oper/connect_checks.h"

#include <algorithm>
#include <string>

#include "link/server_link.h"
#include "state/service_context.h"
#include "services/nick/nick_ownership.h"
#include "store/filled_positions.h"
#include "store/text.h"

namespace kestrune {

namespace {

bool MatchesMasks(std::string_view userMask, std::string_view hostMask, std::string_view address) {
    std::string pattern(userMask);
    pattern += '@';
    pattern += hostMask;
    return StrMatch(pattern, address);
}

}  // namespace

void ApplyServiceLists(ServiceContext& ctx, ServerLink& link, std::size_t e) {
    OnlineUser& user = ctx.users[e];
    const ServiceLists& lists = ctx.lists;
    const std::string address = user.Address();
    user.ServicesAccess = kAccessNormal;
    user.KillLimit = 0;
    user.WarnLimit = 4;
    // The loop does not stop at a match: when several clone-limit masks match the address, the
    // last one in the list sets both limits.
    for (const std::size_t i : Filled(lists.CloneLimitList, lists.CloneLimitCount)) {
        const CloneLimitEntry& limit = lists.CloneLimitList[i];
        if (!StrMatch(limit.Mask, address)) continue;
        user.KillLimit = limit.KillLimit;
        user.WarnLimit = limit.WarnLimit;
    }
    // The first autokill match ends the function, so an autokilled user is never checked against
    // the ignore list.
    for (const std::size_t i : Filled(lists.AutoKillList, lists.AutoKillCount)) {
        const AutoKillEntry& kill = lists.AutoKillList[i];
        if (!MatchesMasks(kill.UserMask, kill.HostMask, address)) continue;
        user.ServicesAccess = kAccessAutoKilled;
        ++ctx.figures.autoKillHits;
        link.AddAutoKill(kill.HostMask.view(), kill.UserMask.view());
        return;
    }
    for (const std::size_t i : Filled(lists.IgnoreList, lists.IgnoreCount)) {
        const IgnoreEntry& ignore = lists.IgnoreList[i];
        if (!MatchesMasks(ignore.UserMask, ignore.HostMask, address)) continue;
        user.ServicesAccess = kAccessIgnored;
        return;
    }
}

void CheckClones(ServiceContext& ctx, ServerLink& link, std::size_t e, std::string_view nick) {
    const OnlineUser& user = ctx.users[e];
    const std::size_t clones = ctx.users.CountHost(user.Host);
    const std::string& server = ctx.names.serverName;
    // A limit of 0 switches its check off, and a kill returns before the warning, so one
    // connection gets one notice; with the default warn limit of 4, a count of 4 or more users on
    // the host draws a warning.
    if (user.KillLimit != 0 && clones >= user.KillLimit) {
        link.OperatorNotice(server, "\002Clone Alert:\002 " + std::to_string(clones) +
                                               " clients from " + user.Address() + " proceeding to kill");
        link.KillUser(server, nick, server + " (Cloning is not allowed on this network.)");
        return;
    }
    if (user.WarnLimit != 0 && clones >= user.WarnLimit) {
        link.OperatorNotice(server, "\002Clone Alert:\002 " + std::to_string(clones) +
                                               " clients from " + user.FullMask());
    }
}

}  // namespace kestrune
