// NickServ costs that grow with the tables: the enforcement tick over a full
// nick table, a drop while 100,000 users are online, and IDENTIFY through
// HandleLine.
#include <benchmark/benchmark.h>

#include <string>

#include "services/nick/drop_nick.h"
#include "services/nick/enforcement.h"
#include "support/harness.h"

namespace {

using kestrune::testing::Harness;

void FillNickTable(Harness& h) {
    for (int i = 1; i <= 511; ++i) {
        const auto index = kestrune::AddNick(*h.engine->nicks, "nick" + std::to_string(i), "pw",
                                             "u@h", "R", h.clock.now);
        h.engine->nicks->NickTable[index].MemoForward = index;
    }
}

// Every one of 511 nicks counting: the worst tick.
void BM_EnforcementTickFullTable(benchmark::State& state) {
    Harness h;
    FillNickTable(h);
    for (auto _ : state) {
        for (int i = 1; i <= 511; ++i) h.engine->nicks->NickTable[i].EnforceCounter = 101;
        kestrune::NickEnforcementTick(*h.engine, h.engine->link);
        h.socket.written().clear();
    }
}
BENCHMARK(BM_EnforcementTickFullTable);

// A drop renumbers the online users' references: linear in the users online.
void BM_DropNickWith100kUsersOnline(benchmark::State& state) {
    Harness h;
    FillNickTable(h);
    auto& users = h.engine->users;
    for (int i = 0; i < 100000; ++i) {
        const auto e = users.Add("u" + std::to_string(i), "u", "h" + std::to_string(i % 97), "R");
        users[e].IdentifiedNick = static_cast<std::uint16_t>(1 + i % 511);
    }
    for (auto _ : state) {
        kestrune::DropNick(*h.engine, h.engine->link, 1);
        state.PauseTiming();
        const auto index = kestrune::AddNick(*h.engine->nicks, "again", "pw", "u@h", "R", h.clock.now);
        h.engine->nicks->NickTable[index].MemoForward = index;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropNickWith100kUsersOnline)->Unit(benchmark::kMicrosecond);

void BM_IdentifyThroughHandleLine(benchmark::State& state) {
    Harness h;
    FillNickTable(h);
    h.feed("NICK nick511 1 1700000000 joe host.example.org irc.example.net 0 :Joe");
    for (auto _ : state) {
        h.engine->users[h.engine->users.FindOnline("nick511")].FloodCount = 0;
        h.feed(":nick511 PRIVMSG NickServ :identify pw");
        h.socket.written().clear();
    }
}
BENCHMARK(BM_IdentifyThroughHandleLine);

}  // namespace
