// A netburst replayed through HandleLine: N users introduced (one-line NICK
// form, varied hosts, some clones, some registered nicks), then every user
// joins a channel, messages the services, changes nick, messages them again
// and quits. Reports lines per second and the time per line; the cost per
// line must not grow with N (lookups by nick and clone counts by host do not
// scan the table).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using kestrune::testing::Harness;

constexpr int kRegisteredNicks = 300;

std::string Nick(int i) { return "u" + std::to_string(i); }

// Three users per host, and every 100th user on one shared shell host (whose
// clones draw the clone warning).
std::string Host(int i) {
    if (i % 100 == 0) return "shell.example.net";
    return "h" + std::to_string(i / 3) + ".dsl.example.net";
}

std::vector<std::string> Netburst(int users) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(users) * 6);
    for (int i = 0; i < users; ++i) {
        lines.push_back("NICK " + Nick(i) + " 1 1766000000 ~ident" + std::to_string(i % 1000) +
                        " " + Host(i) + " irc.example.net 0 :Real Name " + std::to_string(i));
    }
    for (int i = 0; i < users; ++i) {
        lines.push_back(":" + Nick(i) + " JOIN #chan" + std::to_string(i % 50));
    }
    for (int i = 0; i < users; ++i) {
        lines.push_back(":" + Nick(i) + " PRIVMSG NickServ :acc " + Nick((i * 7919) % users));
    }
    for (int i = 0; i < users; ++i) {
        lines.push_back(":" + Nick(i) + " NICK " + Nick(i) + "_away :1766000100");
    }
    for (int i = 0; i < users; ++i) {
        lines.push_back(":" + Nick(i) + "_away PRIVMSG MemoServ@services.kestrune.net :list");
    }
    for (int i = 0; i < users; ++i) {
        lines.push_back(":" + Nick(i) + "_away QUIT :Client exited");
    }
    return lines;
}

void BM_Netburst(benchmark::State& state) {
    const int users = static_cast<int>(state.range(0));
    const std::vector<std::string> lines = Netburst(users);
    Harness h;
    h.socket.keepLines = false;
    // A few hundred registered nicks, half of them taken from their own
    // address (recognised), half by strangers (warned, enforcement started).
    for (int i = 0; i < kRegisteredNicks && i < users; ++i) {
        const std::string address = (i % 2 ? "ident" : "other") + std::to_string(i % 1000) + "@" +
                                    Host(i);
        kestrune::AddNick(*h.engine->nicks, Nick(i), "secret", address, "Owner", h.clock.Now());
    }
    // One untimed replay first: the table and its indexes have grown to the
    // network's size once, as they do on a live link.
    for (const std::string& line : lines) h.engine->HandleLine(line);
    std::size_t handled = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) h.engine->HandleLine(line);
        handled += lines.size();
        // Enforcement started by the burst ends with the users' quits.
        if (h.engine->users.Count() != 0) state.SkipWithError("users left in the table");
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kIsRate);
    // Seconds per line, shown with an SI prefix (e.g. "850n").
    state.counters["time/line"] = benchmark::Counter(
        static_cast<double>(handled), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Netburst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
