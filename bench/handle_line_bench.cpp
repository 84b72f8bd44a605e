// HandleLine over a realistic mix of server lines, in lines per second, with
// the heap allocations made per line.
#include <benchmark/benchmark.h>

// The counting operator new below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

// Counts every global operator new call since start; relaxed ordering is enough because only the
// totals before and after the timed loop are read.
std::atomic<long> allocations{0};

}  // namespace

// Replaces operator new for the whole program, so allocations inside HandleLine and inside the
// benchmark library are counted alike; a zero size asks malloc for one byte so that a unique
// non-null pointer comes back.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The memory came from malloc, so both delete forms hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using kestrune::testing::Harness;

// 64 users times nine line kinds gives 576 lines: channels cycle through five, hosts through
// seven, and each user messages the next, with user63 wrapping to user0.
std::vector<std::string> MixedLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 64; ++i) {
        const std::string nick = "user" + std::to_string(i);
        lines.push_back("NICK " + nick + " 1 1766000000 ident" + std::to_string(i) +
                        " host" + std::to_string(i % 7) + ".example.net irc.example.net :Real Name");
        lines.push_back(":" + nick + " JOIN #chat" + std::to_string(i % 5));
        lines.push_back("PING :irc.example.net");
        lines.push_back(":" + nick + " PRIVMSG NickServ :help");
        lines.push_back(":" + nick + " PRIVMSG #chat" + std::to_string(i % 5) + " :hello there everyone");
        lines.push_back(":" + nick + " MODE " + nick + " :+i");
        lines.push_back(":" + nick + " PRIVMSG user" + std::to_string((i + 1) % 64) + " :private words");
        lines.push_back(":" + nick + " MODE #chat" + std::to_string(i % 5) + " +o " + nick);
        lines.push_back(":" + nick + " QUIT :Client exited");
    }
    return lines;
}

void RunLines(benchmark::State& state, const std::vector<std::string>& lines) {
    Harness h;
    h.socket.SetConnected(true);
    h.socket.keepLines = false;
    long handled = 0;
    // Read after the harness is built, so its setup is not charged; anything the benchmark loop
    // itself allocates still counts.
    const long before = allocations.load();
    for (auto _ : state) {
        for (const std::string& line : lines) h.engine->HandleLine(line);
        handled += static_cast<long>(lines.size());
    }
    const long made = allocations.load() - before;
    // kIsRate divides the count by the elapsed time.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kIsRate);
    // For example, 1152 allocations over 576 handled lines reads as 2 allocs/line.
    state.counters["allocs/line"] = static_cast<double>(made) / static_cast<double>(handled);
}

void BM_HandleLineMix(benchmark::State& state) { RunLines(state, MixedLines()); }
BENCHMARK(BM_HandleLineMix);

// Split and dispatch alone: lines no handler keeps anything of.
void BM_SplitAndDispatch(benchmark::State& state) {
    // Built once before RunLines starts counting, so these strings' own allocations are not
    // charged.
    const std::vector<std::string> lines = {
        ":irc.example.net NOTICE * :*** Notice -- routing",
        ":user1 PART #chat :bye",
        ":irc.example.net 368 NickServ #chat :End of Channel Ban List",
        ":user1 PRIVMSG #chat :hello there everyone, this is a long line of chatter",
        "PING :irc.example.net",
    };
    RunLines(state, lines);
}
BENCHMARK(BM_SplitAndDispatch);

}  // namespace
