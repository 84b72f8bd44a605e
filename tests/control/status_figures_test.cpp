// The figures the status views show, counted by the engine as it runs and
// read back the way a monitoring system or an operator reads them.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/status_metrics.h"
#include "control/status_report.h"
#include "control/status_text.h"
#include "engine/persistence.h"
#include "services/nick/enforcement.h"
#include "services/nickserv_fixture.h"
#include "support/harness.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace kestrune::testing {
namespace {

// Splits text at '\n'. A final newline gives no empty last element, so each metric or summary line
// can be matched whole.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Takes a fresh report on each call, so the figures are those at the moment of the call.
std::vector<std::string> Metrics(Harness& h) {
    return Lines(PrometheusMetrics(TakeStatusReport(*h.engine, {}), 0));
}

std::vector<std::string> Summary(Harness& h) {
    return Lines(StatusSummaryText(TakeStatusReport(*h.engine, {})));
}

// Builds the exact sample line for one command counter, with both labels in the order the metrics
// text uses.
std::string Command(std::string_view service, std::string_view command, int times) {
    return "kestrune_commands_total{service=\"" + std::string(service) + "\",command=\"" +
           std::string(command) + "\"} " + std::to_string(times);
}

// What users sent, and under which word of which service it is counted.
TEST(StatusFigures, CommandsAreCountedUnderTheirWord) {
    Harness h;
    h.introduce("joe", "joe", "a.example.org");
    h.introduce("oper", "op", "b.example.org");
    // The second user becomes an operator, so its OperServ commands are counted and not refused.
    h.oper("oper");
    struct Case {
        const char* from;
        const char* to;
        const char* text;
    };
    // Traced: NickServ addressed by its full name still counts as NickServ. "HELP" and "help set"
    // both count under help, which makes 2. "frobnicate" is not a known word and counts under
    // other.
    const Case cases[] = {
        {"joe", "NickServ", "register secret1"},
        {"joe", "nickserv@services.kestrune.net", "HELP"},
        {"joe", "NickServ", "help set"},
        {"joe", "NickServ", "frobnicate now"},
        {"joe", "ChanServ", "info #nowhere"},
        {"joe", "MemoServ", "help"},
        {"joe", "MemoServ", "list"},
        {"oper", "OperServ", "strmatch a* abc"},
        {"oper", "OperServ", "uptime"},
    };
    for (const Case& c : cases) h.say(c.from, c.to, c.text);

    const std::vector<std::string> metrics = Metrics(h);
    EXPECT_THAT(metrics, Contains(Command("NickServ", "register", 1)));
    EXPECT_THAT(metrics, Contains(Command("NickServ", "help", 2)));
    EXPECT_THAT(metrics, Contains(Command("NickServ", "other", 1)));
    // A word nobody used still has its sample, at 0.
    EXPECT_THAT(metrics, Contains(Command("NickServ", "identify", 0)));
    EXPECT_THAT(metrics, Contains(Command("ChanServ", "info", 1)));
    EXPECT_THAT(metrics, Contains(Command("MemoServ", "help", 1)));
    EXPECT_THAT(metrics, Contains(Command("MemoServ", "list", 1)));
    EXPECT_THAT(metrics, Contains(Command("OperServ", "strmatch", 1)));
    EXPECT_THAT(metrics, Contains(Command("OperServ", "uptime", 1)));
    // What a user typed never becomes a label of its own.
    EXPECT_THAT(PrometheusMetrics(TakeStatusReport(*h.engine, {}), 0),
                Not(HasSubstr("frobnicate")));
    // The summary sums each service's words: NickServ 4 is register 1, help 2 and other 1.
    EXPECT_THAT(Summary(h),
                Contains("Commands: NickServ 4, ChanServ 1, MemoServ 2, OperServ 2"));
}

// Messages turned away before any service sees them are counted by reason,
// and not as commands.
TEST(StatusFigures, RefusalsAreCountedByReason) {
    Harness h;
    // Appends an ignore entry at the next position; the list's positions start at 1.
    IgnoreEntry& ignore = h.engine->lists.IgnoreList[++h.engine->lists.IgnoreCount];
    ignore.UserMask = "*";
    ignore.HostMask = "spam.example";
    h.introduce("spammer", "s", "spam.example");
    h.introduce("flooder", "f", "a.example.org");
    h.introduce("user", "u", "b.example.org");

    h.say("spammer", "NickServ", "help");
    h.say("user", "OperServ", "uptime");
    // Of the eight helps from flooder, five are counted as NickServ commands and three are refused
    // for flooding. The spammer's help is ignored and counted in none of the command figures.
    for (int i = 0; i < 8; ++i) h.feed(":flooder PRIVMSG NickServ :help");

    const std::vector<std::string> metrics = Metrics(h);
    EXPECT_THAT(metrics, Contains("kestrune_refusals_total{reason=\"flood\"} 3"));
    EXPECT_THAT(metrics, Contains("kestrune_refusals_total{reason=\"ignored\"} 1"));
    // The non-operator's uptime to OperServ counts as a refusal only, not as an OperServ command.
    EXPECT_THAT(metrics, Contains("kestrune_refusals_total{reason=\"non_operator\"} 1"));
    EXPECT_THAT(metrics, Contains(Command("NickServ", "help", 5)));
    EXPECT_THAT(Summary(h),
                Contains("Refused: 3 for flooding, 1 ignored, 1 non-operators to OperServ"));
}

// An uplink that refuses the link with an ERROR, then one that accepts it.
TEST(StatusFigures, RefusedAndEstablishedLinksAreCounted) {
    Harness h;
    h.engine->settings.ServerHost = "irc.example.net";
    h.engine->settings.Port = "7000";
    // With the socket not connected and the action caption reading Cancel, the link state reads as
    // Connecting.
    h.socket.SetConnected(false);
    h.console.SetActionCaption("Cancel");
    EXPECT_EQ(CurrentLinkState(*h.engine), LinkState::Connecting);
    h.socket.SetConnected(true);
    h.engine->OnConnect();
    EXPECT_EQ(CurrentLinkState(*h.engine), LinkState::Linking);
    // An ERROR during linking, then a disconnect, counts one refused link and leaves the state
    // down, with nothing established.
    h.feed("ERROR :Closing Link: [127.0.0.1] (Link denied (No N line))");
    h.socket.SetConnected(false);
    h.engine->OnDisconnect();

    std::vector<std::string> metrics = Metrics(h);
    EXPECT_THAT(metrics, Contains("kestrune_links_refused_total 1"));
    EXPECT_THAT(metrics, Contains("kestrune_links_established_total 0"));
    EXPECT_THAT(metrics, Contains("kestrune_link_state{state=\"down\"} 1"));

    h.socket.SetConnected(true);
    h.engine->OnConnect();
    // The uplink's SERVER line completes the link. That counts one established link, and the state
    // turns to linked.
    h.feed("SERVER hub.example.net 1 :The hub");
    metrics = Metrics(h);
    EXPECT_THAT(metrics, Contains("kestrune_links_established_total 1"));
    EXPECT_THAT(metrics, Contains("kestrune_link_up 1"));
    EXPECT_THAT(metrics, Contains("kestrune_link_state{state=\"linked\"} 1"));
    EXPECT_THAT(metrics, Contains("kestrune_link_state{state=\"linking\"} 0"));
    // The clock does not move, so the link has been up 0 minutes.
    EXPECT_THAT(Summary(h), Contains("Link: linked to hub.example.net (irc.example.net:7000, classic "
                                     "dialect) since 2026-12-12 14:30:05, up 0 min"));
    EXPECT_THAT(Summary(h),
                Contains("Links: 1 established, 0 reconnects, 1 refused, 0 failed connects"));
}

TEST(StatusFigures, FailedAndSuccessfulSavesAreShown) {
    Harness h;
    h.engine->uptimeMinutes = 30;   // no backup copies due
    // A directory where the save's temporary file goes makes the save fail with "Cannot remove".
    const std::string blocker = h.dir.File("nicks.lst.tmp");
    std::filesystem::create_directory(blocker);
    EXPECT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Failed);
    // The failure is counted and timed while the done count stays 0, and the message quotes the
    // reason with the path.
    EXPECT_THAT(Summary(h), Contains("Saves: 0 done, last never; 1 failed, last 2026-12-12 "
                                     "14:30:05: Cannot remove " + blocker));
    EXPECT_THAT(Metrics(h), Contains("kestrune_database_save_failures_total 1"));

    std::filesystem::remove(blocker);
    // The clock moves on so the successful save has its own time, while the failure keeps its
    // earlier time and reason.
    h.clock.now = ToDateTime({2026, 12, 12, 14, 45, 0});
    EXPECT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
    EXPECT_THAT(Summary(h), Contains("Saves: 1 done, last 2026-12-12 14:45:00; 1 failed, last "
                                     "2026-12-12 14:30:05: Cannot remove " + blocker));
    EXPECT_THAT(Metrics(h), Contains("kestrune_database_saves_total 1"));
}

// Lines and bytes both ways, users and their peak, and the lists.
TEST(StatusFigures, TrafficUsersAndListsAreMeasured) {
    Harness h;
    AutoKillEntry& akill = h.engine->lists.AutoKillList[++h.engine->lists.AutoKillCount];
    akill.UserMask = "*";
    akill.HostMask = "bad.example";
    // The entry is placed by hand so that the user introduced from bad.example matches it.
    akill.MinutesLeft = -1;
    h.feed("PING :hub.example.net");   // 21 bytes + CR LF in, "PONG :hub.example.net" out
    h.introduce("a", "a", "a.example.org");
    h.introduce("b", "b", "b.example.org");
    h.introduce("c", "c", "c.example.org");
    h.introduce("evil", "e", "bad.example");
    h.feed(":b QUIT :bye");

    const std::vector<std::string> metrics = Metrics(h);
    // Six lines came in: the PING, four introductions and the QUIT.
    EXPECT_THAT(metrics, Contains("kestrune_lines_received_total 6"));
    // a and c remain. b quit, and evil matched the AutoKill and was never counted online, so the
    // peak stays at the three before b left.
    EXPECT_THAT(metrics, Contains("kestrune_users_online 2"));
    EXPECT_THAT(metrics, Contains("kestrune_users_online_peak 3"));
    EXPECT_THAT(metrics, Contains("kestrune_autokill_hits_total 1"));
    EXPECT_THAT(metrics, Contains("kestrune_list_entries{list=\"autokill\"} 1"));
    EXPECT_THAT(metrics, Contains("kestrune_registered_nicks_limit 511"));

    // Exactly what went over the link, CR LF counted.
    Harness quiet;
    quiet.feed("PING :hub.example.net");
    EXPECT_THAT(quiet.sent(), ::testing::ElementsAre("PONG :hub.example.net"));
    const std::vector<std::string> counted = Metrics(quiet);
    // Both ways are 21 characters plus CR LF, which makes 23 bytes.
    EXPECT_THAT(counted, Contains("kestrune_received_bytes_total 23"));
    EXPECT_THAT(counted, Contains("kestrune_lines_sent_total 1"));
    EXPECT_THAT(counted, Contains("kestrune_sent_bytes_total 23"));
}

class EnforcementFigures : public NickServTest {};

TEST_F(EnforcementFigures, AnEnforcementKillIsCounted) {
    // Joe is registered and then quits, so the next user to take the nick must identify or be
    // enforced against.
    Register("Joe", "secret1", "home.example.com");
    h.feed(":Joe QUIT :bye");
    Connect("Joe", "imp", "imp.example.net");
    Rec("Joe").KillEnforce = 1;
    Rec("Joe").EnforceCounter = kEnforceKillStart;
    // The counter starts at kEnforceKillStart and enough ticks are run for the KILL to be sent,
    // which also counts it.
    for (int i = 0; i < 12; ++i) NickEnforcementTick(*h.engine, h.engine->link);
    EXPECT_THAT(h.sent(), Contains(":services.kestrune.net KILL Joe :services.kestrune.net "
                                   "(NickServ Enforcement)"));
    EXPECT_THAT(Metrics(h), Contains("kestrune_enforcement_kills_total 1"));
}

}  // namespace
}  // namespace kestrune::testing
