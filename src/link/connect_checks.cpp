/*
 * Connect-time checks on a user just added to the table. ApplyServiceLists resets the entry's
 * access and clone limits, SendBannedKill writes the ban kill line, and CheckClones compares the
 * host's user count with those limits.
 */
#include "link/connect_checks.h"

#include <string>

#include "link/engine.h"

namespace kestrune {

void ApplyServiceLists(Engine& engine, std::size_t e) {
    OnlineUser& user = engine.users[e];
    // Every user gets access 0 and no kill limit (0 disables it), and a warning is raised from 4
    // users on a host.
    user.ServicesAccess = 0;
    user.KillLimit = 0;
    user.WarnLimit = 4;
}

void SendBannedKill(Engine& engine, std::string_view nick) {
    std::string line = ":" + engine.names.serverName + " KILL ";
    line += nick;
    line += " :User banned from network";
    engine.SendLine(line);
}

void CheckClones(Engine& engine, std::size_t e, std::string_view nick) {
    const OnlineUser& user = engine.users[e];
    const std::size_t clones = engine.users.CountHost(user.Host);
    const std::string& server = engine.names.serverName;
    // The kill test runs first. With KillLimit 5 and 5 users on the host, the alert and KILL are
    // sent and the entry is removed, so no warning follows.
    if (user.KillLimit != 0 && clones >= user.KillLimit) {
        engine.SendLine(":" + server + " GNOTICE :\002Clone Alert:\002 " + std::to_string(clones) +
                        " clients from " + user.Address() + " proceeding to kill");
        std::string kill = ":" + server + " KILL ";
        kill += nick;
        kill += " :" + server + " (Cloning is not allowed on this network.)";
        engine.SendLine(kill);
        // The user reference is not read after Remove.
        engine.users.Remove(e);
        return;
    }
    if (user.WarnLimit != 0 && clones >= user.WarnLimit) {
        engine.SendLine(":" + server + " GNOTICE :\002Clone Alert:\002 " + std::to_string(clones) +
                        " clients from " + user.FullMask());
    }
}

}  // namespace kestrune
