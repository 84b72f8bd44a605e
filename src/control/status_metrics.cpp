/*
 * Renders a StatusReport as Prometheus text. A MetricsWriter appends header lines and sample lines
 * to one string, and five writer functions each add one group of families: link, tables, traffic,
 * service commands and saves. Two process families close the output. Each family's HELP and TYPE
 * lines are written once, before all of its samples, and Single pairs such a header with one
 * unlabelled sample. Nothing is cached: every call builds the whole text from the report and the
 * scrape time.
 */
#include "control/status_metrics.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace kestrune {

namespace {

// Collects the exposition text in out_. Take moves the text out and leaves out_ moved-from, so it
// is called once, at the end.
class MetricsWriter {
public:
    std::string Take() { return std::move(out_); }

    // Each family gets its HELP line and then its TYPE line, and its samples must follow directly,
    // before the next family's header.
    void Family(std::string_view name, std::string_view type, std::string_view help) {
        out_ += "# HELP ";
        out_ += name;
        out_ += ' ';
        out_ += help;
        out_ += "\n# TYPE ";
        out_ += name;
        out_ += ' ';
        out_ += type;
        out_ += '\n';
    }
    // labels: already formatted, without braces ("service=\"NickServ\""); label
    // values here are fixed words that need no escapes.
    void Sample(std::string_view name, std::string_view labels, double value) {
        out_ += name;
        if (!labels.empty()) {
            out_ += '{';
            out_ += labels;
            out_ += '}';
        }
        out_ += ' ';
        char text[48];
        // Whole numbers print without decimals and all other values with three: 42.0 gives "42"
        // and 2.5 gives "2.500". From 1e15 up, a whole value also takes the three-decimal form, so
        // 1e16 gives "10000000000000000.000".
        if (std::floor(value) == value && std::fabs(value) < 1e15) {
            std::snprintf(text, sizeof text, "%.0f", value);
        } else {
            std::snprintf(text, sizeof text, "%.3f", value);
        }
        out_ += text;
        out_ += '\n';
    }
    void Single(std::string_view name, std::string_view type, std::string_view help,
                double value) {
        Family(name, type, help);
        Sample(name, "", value);
    }

private:
    std::string out_;
};

// Counters and sizes are unsigned integers but samples are doubles, so each goes through this
// cast, which is exact up to 2^53.
double D(std::uint64_t value) { return static_cast<double>(value); }

// Builds name="value" with no escaping, as Sample's comment requires. When a sample has several
// labels, the caller joins them with a comma, as version="x",dialect="y".
std::string Label(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + std::string(value) + "\"";
}

void WriteLink(MetricsWriter& m, const StatusReport& r) {
    const ServiceFigures& f = r.figures;
    m.Family("kestrune_info", "gauge", "The program's version and server dialect.");
    // An info-style gauge: the value is always 1, and the facts sit in the labels.
    m.Sample("kestrune_info", Label("version", r.version) + "," + Label("dialect", r.dialect), 1);
    m.Single("kestrune_link_up", "gauge", "1 while the uplink has accepted the link.",
             r.link == LinkState::Linked ? 1 : 0);
    m.Family("kestrune_link_state", "gauge", "1 for the link's current state, 0 for the others.");
    // All four states are written on every scrape, one at 1 and three at 0, so a state's series
    // never disappears when the link leaves that state.
    for (const LinkState state : {LinkState::Down, LinkState::Connecting, LinkState::Linking,
                                  LinkState::Linked}) {
        m.Sample("kestrune_link_state", Label("state", LinkStateName(state)),
                 state == r.link ? 1 : 0);
    }
    // A linkSince of 0 means no change has been seen yet, so it is reported as 0 instead of being
    // converted.
    m.Single("kestrune_link_state_since_timestamp_seconds", "gauge",
             "When the link entered its current state, in seconds since the epoch.",
             r.linkSince == 0 ? 0 : static_cast<double>(UnixSeconds(r.linkSince)));
    // Uptime is kept in whole minutes, so this value moves in steps of 60 seconds.
    m.Single("kestrune_link_uptime_seconds", "gauge",
             "Time since the link was last established, counted in whole minutes.",
             r.linkUptimeMinutes * 60.0);
    m.Single("kestrune_links_established_total", "counter",
             "Links the uplink accepted.", D(f.linksEstablished));
    // Every link after the first counts as a reconnect, so 3 links established give 2. The guard
    // keeps 0 links from wrapping below zero.
    m.Single("kestrune_reconnects_total", "counter",
             "Links established again after an earlier link of this run.",
             D(f.linksEstablished > 0 ? f.linksEstablished - 1 : 0));
    m.Single("kestrune_links_refused_total", "counter",
             "Links the uplink refused with an ERROR.", D(f.linksRefused));
    m.Single("kestrune_connect_failures_total", "counter",
             "Connection attempts that failed or were dropped before the link.",
             D(f.connectFailures));
}

void WriteTables(MetricsWriter& m, const StatusReport& r) {
    m.Single("kestrune_users_online", "gauge", "Users on the network.", D(r.usersOnline));
    m.Single("kestrune_users_online_peak", "gauge", "The most users on the network at once.",
             D(r.figures.peakUsers));
    m.Single("kestrune_staff_online", "gauge", "Services staff online with their level in force.",
             D(r.staffOnline));
    m.Single("kestrune_registered_nicks", "gauge", "Registered nicks.", D(r.nicks));
    m.Single("kestrune_registered_nicks_limit", "gauge", "Room for registered nicks.",
             D(r.nickLimit));
    m.Single("kestrune_registered_channels", "gauge", "Registered channels.", D(r.channels));
    m.Single("kestrune_registered_channels_limit", "gauge", "Room for registered channels.",
             D(r.channelLimit));
    m.Single("kestrune_memos", "gauge", "Memos held.", D(r.memos));
    m.Single("kestrune_memos_limit", "gauge", "Room for memos.", D(r.memoLimit));
    m.Family("kestrune_list_entries", "gauge", "Entries of the services lists.");
    m.Sample("kestrune_list_entries", Label("list", "autokill"), D(r.autoKills));
    m.Sample("kestrune_list_entries", Label("list", "ignore"), D(r.ignores));
    m.Sample("kestrune_list_entries", Label("list", "jupe"), D(r.jupes));
    m.Sample("kestrune_list_entries", Label("list", "clone_limit"), D(r.cloneLimits));
    m.Single("kestrune_list_entries_limit", "gauge", "Room in each services list.",
             D(r.listLimit));
}

void WriteTraffic(MetricsWriter& m, const StatusReport& r) {
    const ServiceFigures& f = r.figures;
    m.Single("kestrune_lines_received_total", "counter", "Lines received from the uplink.",
             D(f.linesReceived));
    m.Single("kestrune_received_bytes_total", "counter",
             "Bytes of the lines received, CR LF included.", D(f.bytesReceived));
    m.Single("kestrune_lines_sent_total", "counter", "Lines sent to the uplink.",
             D(f.linesSent));
    m.Single("kestrune_sent_bytes_total", "counter", "Bytes of the lines sent, CR LF included.",
             D(f.bytesSent));
    m.Single("kestrune_send_queue_bytes", "gauge", "Bytes waiting to be sent to the uplink.",
             D(r.sendQueueBytes));
    m.Single("kestrune_lines_dropped_total", "counter",
             "Lines not sent because the send queue was full.", D(f.linesDropped));
}

void WriteServices(MetricsWriter& m, const StatusReport& r) {
    const ServiceFigures& f = r.figures;
    m.Family("kestrune_commands_total", "counter",
             "Commands handed to a service, by command word (other: words it does not know).");
    // Each service gets one sample per known command word plus an "other" sample, each labelled
    // with both service and command, as service="S",command="W".
    for (std::size_t s = 0; s < kCountedServices; ++s) {
        const CommandCounts& counts = f.commands[s];
        const std::string service =
            Label("service", CountedServiceName(static_cast<CountedService>(s))) + ",";
        for (std::size_t i = 0; i < counts.WordCount(); ++i) {
            m.Sample("kestrune_commands_total", service + Label("command", counts.Word(i)),
                     D(counts.Times(i)));
        }
        m.Sample("kestrune_commands_total", service + Label("command", "other"),
                 D(counts.OtherTimes()));
    }
    m.Family("kestrune_refusals_total", "counter",
             "Messages to the services refused before any service saw them.");
    // The three refusal reasons share one family and are told apart by the reason label.
    m.Sample("kestrune_refusals_total", Label("reason", "flood"), D(f.refusedFlood));
    m.Sample("kestrune_refusals_total", Label("reason", "ignored"), D(f.refusedIgnored));
    m.Sample("kestrune_refusals_total", Label("reason", "non_operator"), D(f.refusedNonOper));
    m.Single("kestrune_enforcement_kills_total", "counter",
             "Users killed by nick enforcement.", D(f.enforcementKills));
    m.Single("kestrune_autokill_hits_total", "counter",
             "Connecting users that matched an AutoKill.", D(f.autoKillHits));
}

void WriteSaves(MetricsWriter& m, const StatusReport& r) {
    const ServiceFigures& f = r.figures;
    m.Single("kestrune_database_saves_total", "counter", "Saves of nicks.lst and chans.lst.",
             D(f.savesDone));
    m.Single("kestrune_database_save_failures_total", "counter",
             "Saves of nicks.lst and chans.lst that failed.", D(f.savesFailed));
    // As with the link time, a save time of 0 means not yet and stays 0.
    m.Single("kestrune_database_last_save_timestamp_seconds", "gauge",
             "When the databases were last saved, in seconds since the epoch (0: not yet).",
             f.lastSave == 0 ? 0 : static_cast<double>(UnixSeconds(f.lastSave)));
    m.Single("kestrune_database_last_save_failure_timestamp_seconds", "gauge",
             "When a save last failed, in seconds since the epoch (0: never).",
             f.lastSaveFailure == 0 ? 0 : static_cast<double>(UnixSeconds(f.lastSaveFailure)));
}

}  // namespace

// The families go out in a fixed order: link, tables, traffic, services, saves, then the two
// process families. Every group reads the one report passed in.
std::string PrometheusMetrics(const StatusReport& report, std::int64_t nowUnix) {
    MetricsWriter m;
    WriteLink(m, report);
    WriteTables(m, report);
    WriteTraffic(m, report);
    WriteServices(m, report);
    WriteSaves(m, report);
    m.Single("process_resident_memory_bytes", "gauge", "Resident memory size in bytes.",
             D(report.residentBytes));
    // The start time is derived rather than stored: the scrape time minus the process's age,
    // floored to a whole second. With nowUnix 1000 and processSeconds 12.7 this is 987.3, written
    // as 987.
    m.Single("process_start_time_seconds", "gauge",
             "Start time of the process since the epoch in seconds.",
             std::floor(static_cast<double>(nowUnix) - report.processSeconds));
    return m.Take();
}

}  // namespace kestrune
