// OperServ RAW, SHUTDOWN, RESTART and DIE, for Root Administrators. Every
// way out saves in the same order: settings and lists where they are saved
// at all, the databases, the farewell lines, the log line, then the end.
#include <string>

#include "services/oper/oper_commands.h"
#include "store/date_time.h"

namespace kestrune {

namespace {

void BeepTimes(ServiceContext& ctx, int times) {
    for (int i = 0; i < times; ++i) ctx.host.Beep();
}

// A WALLOPS "<text> <caller> (<rest from word 2>)": the first word after
// the command is not part of the reason.
void SendFarewellWallops(const ServiceCall& call, std::string_view text) {
    call.link.Wallops(std::string(text) + " " + std::string(call.request.sender) + " (" +
                      std::string(call.request.argRest[2]) + ")");
}

void SendOperServQuit(const ServiceCall& call, std::string_view reason) {
    call.link.QuitClient(call.ctx.names.operServ,
                         std::string(reason) + " " + std::string(call.request.sender));
}

// Settings, lists and databases before the program ends. A failed write
// (the console shows which) keeps the program running, so that nothing of
// what is in memory is lost, and the caller hears why.
bool SavedForTheEnd(const ServiceCall& call) {
    const bool settings = call.ctx.host.SaveSettingsAndLists();
    const bool databases = call.ctx.host.SaveDatabaseFiles(true);
    if (settings && databases) return true;
    call.Reply("The settings or the databases could not be saved (see the console), so the "
               "services keep running.");
    return false;
}

// A start or stop line of services.log, without the dated prefix.
void LogLifecycle(ServiceContext& ctx, std::string_view what, std::string_view tail) {
    ctx.log.WriteDirect("*** " + std::string(what) + " at " + FormatDateTime(ctx.Now()) + " " +
                        std::string(tail));
}

}  // namespace

// Exactly what was typed goes to the server as one line; the connection cuts
// every line at a CR or LF, so it can never become two.
void OperServRaw(const ServiceCall& call) { call.link.Raw(call.request.argRest[1]); }

// The services leave the network and the program stays, disconnected; the
// 15-minute timer connects again when auto-reconnect is on.
void OperServShutdown(const ServiceCall& call) {
    ServiceContext& ctx = call.ctx;
    const std::string sender(call.request.sender);
    const std::string mask = call.CallerMask();  // the caller's entry goes with the link
    BeepTimes(ctx, 2);
    ctx.host.SaveDatabaseFiles(true);
    SendFarewellWallops(call, "Shutting down by request of");
    SendOperServQuit(call, "Services shutdown requested by");
    ctx.host.CloseLink();
    LogLifecycle(ctx, "Shutting down", "by request of " + sender);
    ctx.host.ShowDisconnected("Disconnected (SHUTDOWN command used by " + mask + ")");
}

void OperServRestart(const ServiceCall& call) {
    ServiceContext& ctx = call.ctx;
    const std::string mask = call.CallerMask();
    BeepTimes(ctx, 3);
    if (!SavedForTheEnd(call)) return;
    SendFarewellWallops(call, "Restarting by authenticated request of");
    SendOperServQuit(call, "Services restart requested by");
    ctx.host.CloseLink();
    LogLifecycle(ctx, "Restarting", "by authenticated request of " + mask);
    ctx.log.CloseLog();
    ctx.host.RestartProgram();
}

void OperServDie(const ServiceCall& call) {
    ServiceContext& ctx = call.ctx;
    const std::string mask = call.CallerMask();
    BeepTimes(ctx, 2);
    if (!SavedForTheEnd(call)) return;
    SendFarewellWallops(call, "Services Terminating by approved request of");
    ctx.host.CloseLink();
    LogLifecycle(ctx, "Program terminated", "by authenticated request of " + mask);
    ctx.log.CloseLog();
    ctx.host.QuitProgram();
}

}  // namespace kestrune
