/*
 * Gathers a StatusReport from the engine and the host. The link state is worked out from the
 * socket, the link flag and the console button's caption, and is noted in the engine's figures.
 * The figures are then copied into the report along with table sizes, limits, list counts and
 * process readings. The report is a snapshot: later changes in the engine do not reach it.
 */
#include "control/status_report.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/connection.h"
#include "store/product.h"

namespace kestrune {

namespace {

// VmRSS of /proc/self/status, in bytes; 0 where there is no such file.
std::uint64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("VmRSS:")) continue;
        // A line "VmRSS:   2048 kB" parses as 2048, because stoull skips the blanks and stops at "
        // kB", giving 2097152 bytes. If the file cannot be opened, the loop never runs and 0 is
        // returned.
        return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

std::size_t StaffOnline(const OnlineUserTable& users) {
    std::size_t staff = 0;
    // The user table is walked from 1 through Count inclusive, and any ServicesAccess of 1 or more
    // counts as staff.
    for (std::size_t i = 1; i <= users.Count(); ++i) {
        if (users[i].ServicesAccess >= 1) ++staff;
    }
    return staff;
}

}  // namespace

std::string_view LinkStateName(LinkState state) {
    switch (state) {
    case LinkState::Down: return "down";
    case LinkState::Connecting: return "connecting";
    case LinkState::Linking: return "linking";
    case LinkState::Linked: return "linked";
    }
    return "down";
}

LinkState CurrentLinkState(const Engine& engine) {
    // A connected socket is Linked once the link is established and Linking before that.
    if (engine.socket.Connected()) {
        return engine.linkEstablished ? LinkState::Linked : LinkState::Linking;
    }
    // "Cancel" on the button: an attempt is open or waits its turn.
    if (engine.console.ActionCaption() == kCaptionCancel) return LinkState::Connecting;
    return LinkState::Down;
}

void NoteLinkState(Engine& engine) {
    engine.figures.NoteLinkState(static_cast<std::uint8_t>(CurrentLinkState(engine)),
                                 engine.Now());
}

StatusReport TakeStatusReport(Engine& engine, const HostFigures& host) {
    // The state is noted before the figures are copied into the report, so linkStateSince already
    // reflects any change this call sees.
    NoteLinkState(engine);
    StatusReport report(engine.figures);
    report.version = kProgramVersion;
    report.link = CurrentLinkState(engine);
    report.linkSince = engine.figures.linkStateSince;
    report.server = engine.settings.ServerHost.str() + ":" + engine.settings.Port.str();
    // The uplink name stays empty unless the link is Linked, so the views show no name while it is
    // down or still linking.
    if (report.link == LinkState::Linked) report.uplink = engine.figures.uplinkName;
    report.dialect = engine.figures.dialect;
    report.linkUptimeMinutes = engine.uptimeMinutes;

    report.usersOnline = engine.users.Count();
    report.staffOnline = StaffOnline(engine.users);
    report.nicks = engine.nicks->NickCount;
    report.nickLimit = kMaxNicks;
    report.channels = engine.channels->ChannelCount;
    report.channelLimit = kMaxChannels;
    report.memos = engine.nicks->MemoPoolCount;
    report.memoLimit = kMemoPoolSlots;
    const ServiceLists& lists = engine.lists;
    report.autoKills = lists.AutoKillCount;
    report.ignores = lists.IgnoreCount;
    report.jupes = lists.JupeCount;
    report.cloneLimits = lists.CloneLimitCount;
    report.listLimit = kListRoom;

    report.sendQueueBytes = host.sendQueueBytes;
    report.residentBytes = ResidentBytes();
    // The process age comes from the steady clock, measured from figures.started, so changes to
    // the wall clock do not affect it.
    report.processSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                          engine.figures.started).count();
    return report;
}

}  // namespace kestrune
