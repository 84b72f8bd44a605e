#pragma once
// What the services read and change: the runtime names, the online users, the
// tables and lists, and the two ways out (protocol lines and log lines). The
// engine owns this state and hands it to the services; a service never sees
// the engine's connection, timers or console.
#include <memory>
#include <string>
#include <string_view>

#include "net/line_socket.h"
#include "state/online_users.h"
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
    ServiceContext(LineSocket& socket, Clock& clock);
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;
    virtual ~ServiceContext() = default;

    // The only way a protocol line leaves: CR LF appended, flushed at once,
    // dropped while not connected.
    void SendLine(std::string_view text);
    // "[<date time>] <text>" to services.log.
    void LogLine(std::string_view text);
    DateTime Now() const { return clock.Now(); }

    // What a service asks of the engine that owns the files, the link and the
    // process.
    // Rewrites services.conf from the lists; false when it was not written
    // (the file did not load at start-up, or the write failed).
    virtual bool SaveServiceLists() = 0;

    LineSocket& socket;
    Clock& clock;

    LogFile log;
    RuntimeNames names;
    // Everyone on the network, emptied at every connect.
    OnlineUserTable users;

    SettingsRecord settings{};   // services.ni
    ServiceLists lists{};        // services.conf
    std::unique_ptr<NickStore> nicks;          // nicks.lst: nick table + memo pool
    std::unique_ptr<ChannelTable> channels;    // chans.lst
};

}  // namespace kestrune
