#pragma once
// The engine owns the whole run: settings, lists, tables, online users, the
// log and the connection state. Its entry points are the program's events:
// start-up and console actions, one received line, the timers, and the
// connection events. Every event runs to its end on one thread.
#include <string>
#include <string_view>

#include "link/console.h"
#include "link/line_socket.h"
#include "link/line_words.h"
#include "link/list_editor.h"
#include "link/process_control.h"
#include "store/date_time.h"
#include "store/log_file.h"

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

class Engine {
public:
    // dataDir ends with a path separator (or is empty for the working directory).
    Engine(LineSocket& socket, Console& console, Clock& clock, ProcessControl& process,
           std::string dataDir);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // One line from the uplink, without its CR LF.
    void HandleLine(std::string_view line);
    // The only way a protocol line leaves: CR LF appended, flushed at once,
    // dropped while not connected.
    void SendLine(std::string_view text);
    // "[<date time>] <text>" to services.log.
    void LogLine(std::string_view text);
    DateTime Now() const { return clock.Now(); }

    LineSocket& socket;
    Console& console;
    Clock& clock;
    ProcessControl& process;
    const std::string dataDir;

    LogFile log;
    RuntimeNames names;

    // Set at the start of every received line, cleared by a refusing ERROR,
    // read by the disconnect handling.
    bool reconnectOnClose = false;

    // The console's list editor: the list being edited and the Done flag.
    ListEditState listEdit;

private:
    void Dispatch(LineWords& words);
    void HandleError(const LineWords& words);
    void LogServerNotice(const LineWords& words, bool wallops);
    void RewriteNickIntroduction(LineWords& words);

    // Reused between lines so that splitting allocates nothing per line.
    std::string upperCommand_;
    std::string rewrittenSource_;
    std::string lineText_;
    std::string pong_;
};

}  // namespace kestrune
