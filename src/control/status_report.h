#pragma once
// One reading of everything the status views show: the engine's counters
// and gauges, the sizes of its tables and lists, and what only the host
// knows (the send queue, the process). Taken when a view asks, so the
// engine itself pays nothing for the views.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/service_figures.h"
#include "store/date_time.h"
#include "store/unix_time.h"

namespace kestrune {

class Engine;

enum class LinkState : std::uint8_t { Down = 0, Connecting = 1, Linking = 2, Linked = 3 };
// "down", "connecting", "linking", "linked".
std::string_view LinkStateName(LinkState state);

// What the front end holding the socket and the process adds.
struct HostFigures {
    std::size_t sendQueueBytes = 0;
};

struct StatusReport {
    explicit StatusReport(const ServiceFigures& figures) : figures(figures) {}

    std::string version;
    LinkState link = LinkState::Down;
    DateTime linkSince = 0;        // 0: no change seen yet
    std::string server;            // "<host>:<port>" the link is opened to
    std::string uplink;            // the uplink's server name, once linked
    std::string dialect;
    std::uint32_t linkUptimeMinutes = 0;

    std::size_t usersOnline = 0;
    std::size_t staffOnline = 0;
    std::size_t nicks = 0, nickLimit = 0;
    std::size_t channels = 0, channelLimit = 0;
    std::size_t memos = 0, memoLimit = 0;
    std::size_t autoKills = 0, ignores = 0, jupes = 0, cloneLimits = 0, listLimit = 0;

    std::size_t sendQueueBytes = 0;
    std::uint64_t residentBytes = 0;    // 0 when the system does not tell
    double processSeconds = 0;

    ServiceFigures figures;
};

// The link's state as the operator would name it; also noted in the
// figures, so that "since" moves only when the state does.
LinkState CurrentLinkState(const Engine& engine);
void NoteLinkState(Engine& engine);

StatusReport TakeStatusReport(Engine& engine, const HostFigures& host);

}  // namespace kestrune
