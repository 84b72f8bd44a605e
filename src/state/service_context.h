#pragma once
// What the services read and change: the runtime names, the online users, the
// tables and lists, and the two ways out (protocol lines and log lines). The
// engine owns this state and hands it to the services; a service never sees
// the engine's connection, timers or console, only the host port.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/line_socket.h"
#include "state/online_users.h"
#include "state/service_figures.h"
#include "state/service_host.h"
#include "store/channel_table.h"
#include "store/date_time.h"
#include "store/log_file.h"
#include "store/nick_store.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace kestrune {

// The names every service reads at run time, taken over from the console.
struct RuntimeNames {
    std::string serverName = "services.kestrune.net";
    std::string chanServ = "ChanServ";
    std::string nickServ = "NickServ";
    std::string memoServ = "MemoServ";
    std::string operServ = "OperServ";
    std::string operChannel = "#MyNet";
};

class ServiceContext {
public:
    ServiceContext(LineSocket& socket, Clock& clock, ServiceHost& host);
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;
    ~ServiceContext() = default;

    // The longest line that leaves, without its CR LF.
    static constexpr std::size_t kMaxSentLine = LineSocket::kBufferSize - 2;

    // The only way a protocol line leaves: CR LF appended, flushed at once,
    // dropped while not connected. A line longer than kMaxSentLine is not
    // sent; the log says so.
    void SendLine(std::string_view text);
    // "[<date time>] <text>" to services.log.
    void LogLine(std::string_view text);
    DateTime Now() const { return clock.Now(); }

    LineSocket& socket;
    Clock& clock;
    // Saving, closing the link, restarting, quitting: the program's part.
    ServiceHost& host;

    LogFile log;
    RuntimeNames names;
    // Everyone on the network, emptied at every connect.
    OnlineUserTable users;
    // Minutes since the link was last established.
    std::uint32_t uptimeMinutes = 0;
    // OperServ CLONE clients put on the network in this run.
    std::uint16_t clonesMade = 0;
    // Counters and gauges for the status views.
    ServiceFigures figures;

    SettingsRecord settings{};   // services.ni
    ServiceLists lists{};        // services.conf
    std::unique_ptr<NickStore> nicks;          // nicks.lst: nick table + memo pool
    std::unique_ptr<ChannelTable> channels;    // chans.lst
};

}  // namespace kestrune
