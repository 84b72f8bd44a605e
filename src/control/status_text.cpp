/*
 * Formats a StatusReport three ways: StatusLine gives a one-line summary, StatusSummaryText a
 * multi-line plain report, and StatusJson the JSON whose field names the status page's script
 * reads, optionally with the minute history. Small helpers turn counts, times, durations and
 * memory sizes into text, and the line builders share them, so the plain views agree in form. The
 * JSON is built through a JsonWriter whose Open and Close calls must pair up in order, with each
 * Key written before its value.
 */
#include "control/status_text.h"

#include <cstdio>
#include <string_view>

#include "control/json_writer.h"

namespace kestrune {

namespace {

std::string Figure(std::uint64_t value) { return std::to_string(value); }

// "2026-12-13 04:50:01", or "never".
std::string When(DateTime when) {
    // A DateTime of 0 means the event has not happened yet, so it is printed as "never" instead of
    // being converted.
    if (when == 0) return "never";
    const CivilTime t = FromDateTime(when);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// "3 d 4 h 5 min" with the leading zero parts left out.
std::string Duration(std::uint64_t seconds) {
    // Days, hours and minutes come from whole minutes, with seconds dropped: 93784 s is 1563 min
    // and gives "1 d 2 h 3 min", and 59 s gives "0 min". Hours appear whenever there is at least
    // one hour, even as "0 h" after whole days, so 1440 min gives "1 d 0 h 0 min".
    const std::uint64_t minutes = seconds / 60;
    std::string text;
    if (minutes >= 1440) text += Figure(minutes / 1440) + " d ";
    if (minutes >= 60) text += Figure(minutes / 60 % 24) + " h ";
    return text + Figure(minutes % 60) + " min";
}

// Divides by 1048576 and keeps one decimal, so 1572864 bytes gives "1.5 MB".
std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string LinkLine(const StatusReport& r) {
    std::string text = "Link: " + std::string(LinkStateName(r.link));
    // The uplink name and the uptime appear only while linked, which matches TakeStatusReport
    // filling uplink only in that state.
    if (r.link == LinkState::Linked) text += " to " + r.uplink;
    text += " (" + r.server + ", " + r.dialect + " dialect) since " + When(r.linkSince);
    if (r.link == LinkState::Linked) text += ", up " + Duration(r.linkUptimeMinutes * 60ull);
    return text;
}

std::string CommandsLine(const ServiceFigures& f) {
    std::string text = "Commands:";
    for (std::size_t s = 0; s < kCountedServices; ++s) {
        // The first service follows "Commands:" after a space and each later one after a comma, as
        // in "Commands: A 1, B 2".
        text += s == 0 ? " " : ", ";
        text += CountedServiceName(static_cast<CountedService>(s));
        text += " " + Figure(f.commands[s].Total());
    }
    return text;
}

std::string SavesLine(const ServiceFigures& f) {
    std::string text = "Saves: " + Figure(f.savesDone) + " done, last " + When(f.lastSave) +
                       "; " + Figure(f.savesFailed) + " failed";
    // The failure time and reason are added only after at least one failure, so a record with no
    // failures ends at "0 failed".
    if (f.savesFailed > 0) text += ", last " + When(f.lastSaveFailure) + ": " + f.lastSaveError;
    return text;
}

// Same rule as the metrics: each link after the first is a reconnect, and 0 links give 0 instead
// of wrapping.
std::uint64_t Reconnects(const ServiceFigures& f) {
    return f.linksEstablished > 0 ? f.linksEstablished - 1 : 0;
}

// Each service gets its total, then a byCommand object with one field per known word and a final
// "other" field. The paired Open and Close calls keep the nesting balanced.
void WriteCommands(JsonWriter& json, const ServiceFigures& f) {
    json.Key("commands");
    json.Open('{');
    for (std::size_t s = 0; s < kCountedServices; ++s) {
        const CommandCounts& counts = f.commands[s];
        json.Key(CountedServiceName(static_cast<CountedService>(s)));
        json.Open('{');
        json.NumberField("total", counts.Total());
        json.Key("byCommand");
        json.Open('{');
        for (std::size_t i = 0; i < counts.WordCount(); ++i) {
            json.NumberField(counts.Word(i), counts.Times(i));
        }
        json.NumberField("other", counts.OtherTimes());
        json.Close('}');
        json.Close('}');
    }
    json.Close('}');
}

// History is written oldest first, since operator[] 0 is the oldest sample. The page places entry
// i at the history length minus i minutes ago, so the last entry is one minute ago.
void WriteHistory(JsonWriter& json, const StatusHistory& history) {
    json.Key("history");
    json.Open('[');
    for (std::size_t i = 0; i < history.Size(); ++i) {
        const MinuteSample& sample = history[i];
        json.Open('{');
        json.NumberField("time", sample.unixTime);
        json.NumberField("usersOnline", sample.usersOnline);
        json.Key("linesPerSecond");
        json.Decimal(sample.linesPerSecond);
        json.Key("commandsPerSecond");
        json.Decimal(sample.commandsPerSecond);
        json.Close('}');
    }
    json.Close(']');
}

}  // namespace

// The command figure is the sum over all four services through CommandsCounted, the same total the
// history's rates are built from.
std::string StatusLine(const StatusReport& r) {
    return std::string(LinkStateName(r.link)) + " | " + Figure(r.usersOnline) + " users (peak " +
           Figure(r.figures.peakUsers) + ") | " + Figure(r.nicks) + " nicks | " +
           Figure(r.channels) + " channels | " + Figure(CommandsCounted(r.figures)) +
           " commands";
}

std::string StatusSummaryText(const StatusReport& r) {
    const ServiceFigures& f = r.figures;
    // The process age is cut to whole seconds here, and Duration then drops whatever is below a
    // minute.
    std::string text = r.version + ", running " +
                       Duration(static_cast<std::uint64_t>(r.processSeconds)) + ", " +
                       Megabytes(r.residentBytes) + " resident\n";
    text += LinkLine(r) + "\n";
    text += "Users online: " + Figure(r.usersOnline) + " (peak " + Figure(f.peakUsers) +
            "), services staff online: " + Figure(r.staffOnline) + "\n";
    text += "Registered: " + Figure(r.nicks) + " of " + Figure(r.nickLimit) + " nicks, " +
            Figure(r.channels) + " of " + Figure(r.channelLimit) + " channels, " +
            Figure(r.memos) + " of " + Figure(r.memoLimit) + " memos\n";
    text += "Lists: " + Figure(r.autoKills) + " AutoKills, " + Figure(r.ignores) + " ignores, " +
            Figure(r.jupes) + " jupes, " + Figure(r.cloneLimits) + " clone limits (room for " +
            Figure(r.listLimit) + " each)\n";
    text += "Traffic: " + Figure(f.linesReceived) + " lines (" + Figure(f.bytesReceived) +
            " bytes) received, " + Figure(f.linesSent) + " lines (" + Figure(f.bytesSent) +
            " bytes) sent, " + Figure(r.sendQueueBytes) + " bytes queued, " +
            Figure(f.linesDropped) + " lines dropped\n";
    text += CommandsLine(f) + "\n";
    text += "Refused: " + Figure(f.refusedFlood) + " for flooding, " + Figure(f.refusedIgnored) +
            " ignored, " + Figure(f.refusedNonOper) + " non-operators to OperServ\n";
    text += "Enforcement kills: " + Figure(f.enforcementKills) + ", AutoKill hits: " +
            Figure(f.autoKillHits) + "\n";
    text += SavesLine(f) + "\n";
    text += "Links: " + Figure(f.linksEstablished) + " established, " + Figure(Reconnects(f)) +
            " reconnects, " + Figure(f.linksRefused) + " refused, " +
            Figure(f.connectFailures) + " failed connects\n";
    return text;
}

std::string StatusJson(const StatusReport& r, const StatusHistory* history) {
    const ServiceFigures& f = r.figures;
    JsonWriter json;
    json.Open('{');
    json.TextField("version", r.version);

    json.Key("link");
    json.Open('{');
    json.TextField("state", LinkStateName(r.link));
    json.DateField("since", r.linkSince);
    json.Key("sinceUnix");
    // since and sinceUnix both come from linkSince; sinceUnix is null, not 0, when no change has
    // been seen yet.
    if (r.linkSince == 0) json.Null(); else json.Number(UnixSeconds(r.linkSince));
    json.TextField("server", r.server);
    json.Key("uplink");
    // uplink is null whenever it is empty, which TakeStatusReport ensures in every state but
    // Linked; the page shows "-" for null.
    if (r.uplink.empty()) json.Null(); else json.Text(r.uplink);
    json.TextField("dialect", r.dialect);
    json.NumberField("uptimeMinutes", r.linkUptimeMinutes);
    json.NumberField("established", f.linksEstablished);
    json.NumberField("reconnects", Reconnects(f));
    json.NumberField("refused", f.linksRefused);
    json.NumberField("connectFailures", f.connectFailures);
    json.Close('}');

    json.Key("users");
    json.Open('{');
    json.NumberField("online", r.usersOnline);
    json.NumberField("peak", f.peakUsers);
    json.NumberField("staffOnline", r.staffOnline);
    json.Close('}');

    json.Key("registered");
    json.Open('{');
    json.NumberField("nicks", r.nicks);
    json.NumberField("nickLimit", r.nickLimit);
    json.NumberField("channels", r.channels);
    json.NumberField("channelLimit", r.channelLimit);
    json.NumberField("memos", r.memos);
    json.NumberField("memoLimit", r.memoLimit);
    json.Close('}');

    json.Key("lists");
    json.Open('{');
    json.NumberField("autoKills", r.autoKills);
    json.NumberField("ignores", r.ignores);
    json.NumberField("jupes", r.jupes);
    json.NumberField("cloneLimits", r.cloneLimits);
    json.NumberField("limit", r.listLimit);
    json.Close('}');

    json.Key("traffic");
    json.Open('{');
    json.NumberField("linesReceived", f.linesReceived);
    json.NumberField("bytesReceived", f.bytesReceived);
    json.NumberField("linesSent", f.linesSent);
    json.NumberField("bytesSent", f.bytesSent);
    json.NumberField("sendQueueBytes", r.sendQueueBytes);
    json.NumberField("linesDropped", f.linesDropped);
    json.Close('}');

    WriteCommands(json, f);

    json.Key("refusals");
    json.Open('{');
    json.NumberField("flood", f.refusedFlood);
    json.NumberField("ignored", f.refusedIgnored);
    json.NumberField("nonOperator", f.refusedNonOper);
    json.Close('}');
    json.NumberField("enforcementKills", f.enforcementKills);
    json.NumberField("autoKillHits", f.autoKillHits);

    json.Key("saves");
    json.Open('{');
    json.NumberField("done", f.savesDone);
    json.DateField("last", f.lastSave);
    json.NumberField("failed", f.savesFailed);
    json.DateField("lastFailure", f.lastSaveFailure);
    json.Key("lastFailureReason");
    // The reason is null until a save has failed; the check uses the failure count, not the text.
    if (f.savesFailed == 0) json.Null(); else json.Text(f.lastSaveError);
    json.Close('}');

    json.Key("process");
    json.Open('{');
    json.NumberField("residentBytes", r.residentBytes);
    // Truncated to whole seconds; the page formats the value with its own duration function.
    json.NumberField("uptimeSeconds", static_cast<std::uint64_t>(r.processSeconds));
    json.Close('}');

    // History is optional: with a null pointer the key is left out entirely, and the page then
    // falls back to an empty list.
    if (history) WriteHistory(json, *history);
    json.Close('}');
    // A trailing newline ends the document, after the outer object has been closed.
    std::string text = json.Take();
    text += '\n';
    return text;
}

}  // namespace kestrune
