#pragma once
// The engine owns the whole run: settings, lists, tables, online users, the
// log and the connection state. Its entry points are the program's events:
// start-up and console actions, one received line, the timers, and the
// connection events. Every event runs to its end on one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/event_dispatch.h"
#include "net/line_socket.h"
#include "engine/list_edit_state.h"
#include "state/online_users.h"
#include "engine/process_control.h"
#include "link/link_events.h"
#include "link/server_link.h"
#include "state/service_context.h"
#include "state/service_host.h"
#include "store/channel_table.h"
#include "store/date_time.h"
#include "store/log_file.h"
#include "store/nick_store.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace kestrune {

// The host comes first among the bases: the context holds a reference to it
// from its own construction on.
class Engine final : public ServiceHost, public ServiceContext, public LineSocketEvents {
public:
    // dataDir ends with a path separator (or is empty for the working directory).
    Engine(LineSocket& socket, Console& console, Clock& clock, ProcessControl& process,
           std::string dataDir);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine() override;

    // One line from the uplink, without its CR LF.
    void HandleLine(std::string_view line);

    // Connection events (engine/connection.cpp).
    void OnConnect() override;
    void OnOpenFailed(std::string_view error) override;
    void OnDisconnect() override;
    void OnTimeout() override;
    void OnWrite() override;
    void OnLinesDropped(std::size_t count) override;
    // Logs the lines the send queue dropped that were not reported yet. The
    // report otherwise waits for the queue to drain and for the event loop to
    // turn again, and on the way out neither comes.
    void LogDroppedLines();
    void OnLine(std::string_view line) override { HandleLine(line); }

    bool SaveServiceLists() override;
    bool ServiceListsWritable() const override { return serviceListsLoaded; }
    bool SaveDatabaseFiles(bool announce) override;
    bool SaveSettingsAndLists() override;
    void CloseLink() override;
    void ShowDisconnected(std::string_view status) override;
    void Beep() override { console.Beep(); }
    void RestartProgram() override { process.RestartSelf(); }
    void QuitProgram() override { process.Quit(); }

    Console& console;
    ProcessControl& process;
    // The dialect of the uplink: every line to the network is built there,
    // and every line from it read there.
    const std::unique_ptr<ServerLink> dialect;
    ServerLink& link;
    const std::unique_ptr<LinkParser> parser;
    const std::string dataDir;

    // Set once the file loaded at start-up. A file that did not load (wrong
    // size, bad line, or start-up stopped before it) is never written over.
    bool serviceListsLoaded = false;
    bool settingsLoaded = false;
    bool databasesLoaded = false;

    // Set at the start of every received line, cleared by a refusing ERROR,
    // read by the disconnect handling.
    bool reconnectOnClose = false;

    // Failed attempts in the current connect series, 0 to 4.
    std::uint8_t connectTries = 0;
    // Link ticks left before the next attempt of the series; 0 when none waits.
    std::uint8_t retryWaitTicks = 0;
    // Link ticks left in which a closed link is not reconnected at once.
    std::uint8_t reconnectPauseTicks = 0;
    // Headless, the slow retries after a refused link: how many were made
    // since the uplink last accepted one, and link ticks left before the next.
    std::uint16_t slowRetries = 0;
    std::uint16_t slowRetryWaitTicks = 0;
    // Whether the uplink has accepted the connection now open as a server.
    bool linkEstablished = false;
    // Whether the ircd.conf hint was shown for the connection now open.
    bool linkHintShown = false;
    // 5-second link ticks, 0 to 24.
    std::uint16_t linkTick = 0;
    // The server host of the connection last opened, for status texts.
    std::string linkHost;

    // Why the last save of a file failed, for the messages that follow it.
    std::string lastSaveError;

    // The console's list editor: the list being edited and the Done flag.
    ListEditState listEdit;

private:
    EventDispatch events_{*this};
};

}  // namespace kestrune
