#pragma once
// What the services read and change: the runtime names, the online users, the
// tables and lists, and the two ways out (protocol lines and log lines). The
// engine owns this state and hands it to the services; a service never sees
// the engine's connection, timers or console.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/line_socket.h"
#include "state/online_users.h"
#include "state/service_figures.h"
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
    // False while services.conf must not be written over: it was not read in
    // full at start-up or at the last REHASH.
    virtual bool ServiceListsWritable() const = 0;
    // nicks.lst and chans.lst; announce sends the WALLOPS around the save.
    // False only when a write failed (the console was told).
    virtual bool SaveDatabaseFiles(bool announce) = 0;
    // As the console's Save Options: the console's names and settings to
    // services.ni, the administrator data and the lists to services.conf.
    // False only when a write failed.
    virtual bool SaveSettingsAndLists() = 0;
    // Sends what is queued and closes the link; nobody is online any more.
    virtual void CloseLink() = 0;
    // The console back on its link page, showing status.
    virtual void ShowDisconnected(std::string_view status) = 0;
    // The system beep; nothing without a window.
    virtual void Beep() = 0;
    // A fresh run of the program in the same mode and data directory; this
    // one ends.
    virtual void RestartProgram() = 0;
    // The program ends with exit code 0.
    virtual void QuitProgram() = 0;

    LineSocket& socket;
    Clock& clock;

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
