// Opening, retrying and closing the uplink connection, its events, and the
// two timers beside it.
#include "engine/connection.h"

#include <cstdint>
#include <string>

#include "engine/config_mode.h"
#include "engine/engine.h"
#include "engine/console_settings.h"
#include "engine/flood.h"
#include "engine/persistence.h"
#include "engine/refused_link.h"
#include "engine/uplink.h"
#include "link/inspircd_ids.h"
#include "services/nick/enforcement.h"
#include "services/nick/expiry.h"
#include "services/oper/timed_autokills.h"
#include "store/product.h"

namespace kestrune {

namespace {

constexpr int kAttemptsPerSeries = 5;
// Link ticks to wait after failed attempt n before attempt n + 1: at most 10,
// 20, 40 and 80 seconds (a tick may come up to one early, as ticks are not
// aligned to the failure). Retrying at once would spend the whole series in
// the second a restarting server needs to listen again; this way a restart
// of two minutes is ridden out.
constexpr std::uint8_t kRetryWaitTicks[kAttemptsPerSeries - 1] = {2, 4, 8, 16};
// After an immediate reconnect, six ticks (30 seconds) in which a closed
// link waits its turn in a series instead: a server that accepts the link
// and drops it again must not be hammered.
constexpr std::uint8_t kReconnectPauseTicks = 6;
constexpr std::string_view kBoxCaption = "Kestrune IRC Services";

std::string OnHostPort(std::string_view host, std::string_view port) {
    std::string text(host);
    text += " on port ";
    text += port;
    return text;
}

void BringCaptionInLine(Engine& engine) {
    if (engine.console.ActionCaption() == kCaptionCancel) return;
    engine.console.SetActionCaption(engine.socket.Connected() ? kCaptionDisconnect
                                                              : kCaptionConnect);
}

// The console's names come into force. False (after telling the operator)
// when a field the link needs is empty; otherwise Connect's save makes every
// field the settings in force.
bool TakeOverConsoleFields(Engine& engine) {
    Console& console = engine.console;
    TakeOverConsoleNames(engine);

    const char* refusal = nullptr;
    if (console.Field(ConsoleField::ServerEdit).empty()) {
        refusal = "You must specify the IP/hostname of the server you are connecting to!";
    } else if (console.Field(ConsoleField::PortEdit).empty()) {
        refusal =
            "You must specify the port you are connecting to the host server at!  Port should "
            "6667 work on most servers.  Look at the P:lines in your IRCD.CONF for a possible "
            "connect port.";
    } else if (console.Field(ConsoleField::servername).empty()) {
        refusal = "You must specify the desired name of the Services server!";
    } else {
        if (console.Field(ConsoleField::ServComment).empty()) {
            console.SetField(ConsoleField::ServComment, kApplicationTitle);
        }
        if (console.Field(ConsoleField::pass).empty()) {
            refusal =
                "You must specify the connect password!  Find the one you have in the IRCD.CONF, "
                "or make up one and add the C/N lines.";
        } else if (const LinkSettings link = LinkSettingsFromConsole(console);
                   link.serverType == ServerType::Inspircd3 && !ValidSid(link.sid)) {
            refusal =
                "You must specify the SID of the Services server for InspIRCd: a digit and two "
                "capital letters or digits, such as 42S, used by no other server.";
        }
    }
    if (refusal == nullptr) return true;
    console.MessageBox(kApplicationTitle, refusal);
    console.SetChecked(ConsoleCheck::AutoConnect, false);
    return false;
}

// An open that cannot even start: the operator is told why, and no retry
// follows.
void ShowOpenFailure(Engine& engine, std::string_view error) {
    engine.console.MessageBox(kApplicationTitle, error);
    engine.console.SetActionCaption(kCaptionConnect);
}

void OpenLink(Engine& engine) {
    Console& console = engine.console;
    engine.retryWaitTicks = 0;  // whatever waited, this is the attempt
    console.SetActionCaption(kCaptionCancel);
    engine.linkHost = engine.settings.ServerHost.str();
    const std::string port = engine.settings.Port.str();
    engine.socket.SetAddress(engine.linkHost, port);
    std::string error;
    const bool opening = engine.socket.Open(error);
    const std::string text = "Connecting to " + OnHostPort(engine.linkHost, port) + "...";
    engine.LogLine(text);
    console.SetStatus(text);
    if (!opening) ShowOpenFailure(engine, error);
}

void CloseFromConsole(Engine& engine, bool fromUser) {
    if (engine.socket.Connected()) {
        engine.link.Wallops("Terminate Signal Received from Console. Shutting down...");
        SaveDatabases(engine, SaveNotice::Announced);
        engine.LogLine("OK, shutting down.");
        engine.users.Clear();
        engine.socket.Close();
        engine.linkEstablished = false;
    } else if (fromUser && engine.console.ActionCaption() == kCaptionCancel) {
        // The operator gave up on a pending or waiting attempt: abandon it
        // and its series.
        engine.socket.Close();
        engine.connectTries = 0;
        engine.retryWaitTicks = 0;
        engine.console.SetActionCaption(kCaptionConnect);
    }
    EnterConfigMode(engine, ConfigMode::Link);
}

std::string LinkAddress(Engine& engine) {
    return OnHostPort(engine.linkHost, std::to_string(engine.socket.RemotePort()));
}

// One more failure in the series: the next attempt waits its turn, and the
// fifth failure ends the series. The button reads "Cancel" while it waits.
void CountFailedAttempt(Engine& engine) {
    ++engine.figures.connectFailures;
    engine.LogLine("Connect attempt failed! (Try #" + std::to_string(engine.connectTries) + ")");
    ++engine.connectTries;
    if (engine.connectTries >= kAttemptsPerSeries) {
        engine.LogLine("Failed 5 attempts at reconnecting.  Stopping.");
        engine.console.SetStatus("Unable to connect!  Failed 5 attempts.");
        engine.console.SetActionCaption(kCaptionConnect);
        engine.connectTries = 0;
        return;
    }
    engine.LogLine("Trying to connnect (Try #" + std::to_string(engine.connectTries) + " of 5)...");
    engine.console.SetActionCaption(kCaptionCancel);
    engine.retryWaitTicks = kRetryWaitTicks[engine.connectTries - 1];
}

void ReconnectAtOnce(Engine& engine) {
    engine.reconnectPauseTicks = kReconnectPauseTicks;
    engine.LogLine("Connection closed.  Trying to re-establish socket...");
    SaveDatabases(engine, SaveNotice::Quiet);
    engine.console.SetStatus("Connection closed, restarting");
    Connect(engine, false);
}

// Runs on every link tick, linked or not: the waits of a series and the
// pause after an immediate reconnect count down.
void PaceReconnects(Engine& engine) {
    if (engine.reconnectPauseTicks > 0) --engine.reconnectPauseTicks;
    if (engine.retryWaitTicks == 0 || --engine.retryWaitTicks > 0) return;
    if (!engine.socket.Connected()) Connect(engine, false);
}

}  // namespace

void Connect(Engine& engine, bool fromUser) {
    if (!TakeOverConsoleFields(engine)) return;
    SaveSettings(engine);
    const std::string caption = engine.console.ActionCaption();
    if (caption == kCaptionConnect || (caption == kCaptionCancel && !fromUser)) {
        // From "Connect" a new series starts, whatever ended the last one.
        if (caption == kCaptionConnect) engine.connectTries = 0;
        OpenLink(engine);
    } else {
        CloseFromConsole(engine, fromUser);
    }
    BringCaptionInLine(engine);
}

void Engine::OnConnect() {
    console.SetActionCaption(kCaptionCancel);
    users.Clear();
    linkEstablished = false;
    linkHintShown = false;
    if (socket.Connected()) {
        // The series goes on until the uplink accepts the link (OnUplinkServer
        // ends it): a server that takes the connection and drops it again
        // has refused this attempt as surely as a closed port.
        SendHandshake(*this);
        console.SetStatus("Linking to " + LinkAddress(*this) + "...");
        LogLine("Connected to " + LinkAddress(*this) + ".");
        console.SetActionCaption(kCaptionDisconnect);
        return;
    }
    socket.Close();
    CountFailedAttempt(*this);
}

void Engine::OnOpenFailed(std::string_view error) { ShowOpenFailure(*this, error); }

void Engine::OnDisconnect() {
    socket.Close();
    BringCaptionInLine(*this);
    const bool wasLinked = linkEstablished;
    linkEstablished = false;
    if (!reconnectOnClose) {
        console.SetStatus("Received a connect error from host server.");
        reconnectOnClose = true;
        ScheduleSlowRetry(*this, "link refused");
        return;
    }
    // Only a link the uplink had accepted is worth an immediate reconnect,
    // and only once in a while; any other close is a failed attempt.
    if (wasLinked && reconnectPauseTicks == 0) return ReconnectAtOnce(*this);
    if (wasLinked) SaveDatabases(*this, SaveNotice::Quiet);  // as before any reconnect
    console.SetStatus("Connection closed, restarting");
    CountFailedAttempt(*this);
}

void Engine::OnTimeout() {
    LogLine("Connection Timed Out");
    console.SetStatus("Connection timed out");
    socket.Close();
    console.SetActionCaption(kCaptionConnect);
}

void Engine::OnWrite() { BringCaptionInLine(*this); }

// Only a server that stopped reading for a long while fills the send queue;
// the operator learns how much it missed, once per such stretch.
void Engine::OnLinesDropped(std::size_t count) {
    figures.linesDropped += count;
    LogLine("The send queue to the server was full: " + std::to_string(count) +
            (count == 1 ? " line was" : " lines were") + " not sent.");
}

void OnHousekeepingTimer(Engine& engine) {
    if (engine.socket.Connected()) SaveDatabases(engine, SaveNotice::Quiet);
    if (engine.console.Checked(ConsoleCheck::AutoConnect) && !engine.socket.Connected()) {
        Connect(engine, false);
    }
    ExpireRecords(engine, engine.link);
}

// The link tick comes every 5 seconds; these are its periods in ticks.
constexpr std::uint16_t kTicksPerFloodPeriod = 2;   // 10 seconds
constexpr std::uint16_t kTicksPerMinute = 12;
constexpr std::uint16_t kTicksPerChanServPart = 24;  // 2 minutes, then the count starts over

void OnLinkTick(Engine& engine) {
    PaceReconnects(engine);
    PaceSlowRetry(engine);
    if (!engine.socket.Connected()) return;
    ++engine.linkTick;
    if (engine.linkTick % kTicksPerMinute == 0) ++engine.uptimeMinutes;
    if (engine.linkTick == kTicksPerChanServPart) {
        engine.linkTick = 0;
        engine.link.PartAllChannels(engine.names.chanServ);
    }
    if (engine.linkTick % kTicksPerFloodPeriod == 0) DecayFloodCounters(engine);
    NickEnforcementTick(engine, engine.link);
    if (engine.linkTick % kTicksPerMinute == 0) CountDownTimedAutoKills(engine, engine.link);
}

}  // namespace kestrune
