// Saving and loading the databases with every table full: 511 nicks with 10
// access masks each and 4096 memos, 256 channels with every list full.
#include <benchmark/benchmark.h>

#include <string>

#include "store/channel_table.h"
#include "engine/persistence.h"
#include "store/nick_store.h"
#include "support/harness.h"

namespace {

using namespace kestrune;

// Fills every table through the store's own add functions, so the saved images hold records built
// the usual way. Each nick forwards memos to its own index, which keeps MemoForward inside
// 1..NickCount.
void FillTables(Engine& engine) {
    NickStore& nicks = *engine.nicks;
    for (int i = 1; i <= 511; ++i) {
        const std::string nick = "nick" + std::to_string(i);
        const std::uint16_t index =
            AddNick(nicks, nick, "password", nick + "@host.example.org", "Real Name", 46000.0);
        nicks.NickTable[index].MemoForward = index;
        for (int m = 1; m <= 10; ++m) {
            AddAccessMask(nicks, index, nick + "@*.mask" + std::to_string(m) + ".example.org");
        }
    }
    // Memos go round-robin: memo % 511 + 1 runs over nicks 1..511, so memo 511 lands on nick 1
    // again. Since 4096 = 8 × 511 + 8, nicks 1..8 get nine memos and the rest get eight.
    for (int memo = 0; memo < 4096; ++memo) {
        AddMemo(nicks, static_cast<std::uint16_t>(memo % 511 + 1), "sender",
                std::string(200, 'm'));
    }
    ChannelTable& channels = *engine.channels;
    for (int k = 1; k <= 256; ++k) {
        // Channel k is founded by nick k, and the list loops add nick1 up to nickN, all registered
        // above. The akick masks are plain strings and name no nick.
        const std::uint16_t channel = AddChannel(channels, nicks, "#channel" + std::to_string(k),
                                                 static_cast<std::uint16_t>(k), "password",
                                                 "A channel description", 46000.0);
        for (int n = 1; n <= 103; ++n) {
            AddToChannelList(channels, nicks, ChannelList::Aop, channel, "nick" + std::to_string(n));
        }
        for (int n = 1; n <= 60; ++n) {
            AddToChannelList(channels, nicks, ChannelList::Sop, channel, "nick" + std::to_string(n));
        }
        for (int n = 1; n <= 24; ++n) {
            AddToChannelList(channels, nicks, ChannelList::Avoice, channel,
                             "nick" + std::to_string(n));
        }
        for (int n = 1; n <= 4; ++n) {
            AddToChannelList(channels, nicks, ChannelList::Cofounder, channel,
                             "nick" + std::to_string(n));
        }
        for (int n = 1; n <= 16; ++n) {
            AddToChannelList(channels, nicks, ChannelList::Akick, channel,
                             "bad" + std::to_string(n) + "!*@*.example.net");
        }
    }
}

// The routine quiet save, outside the backup quarter: nicks.lst and chans.lst.
void BM_SaveDatabases(benchmark::State& state) {
    kestrune::testing::Harness h;
    FillTables(*h.engine);
    // Setup stays outside the timed loop, so only SaveDatabases is measured. A save that does not
    // return Saved stops the benchmark with an error instead of a time.
    h.engine->uptimeMinutes = 30;
    for (auto _ : state) {
        if (SaveDatabases(*h.engine, SaveNotice::Quiet) != SaveResult::Saved) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDatabases)->Unit(benchmark::kMillisecond);

// A save that also writes the two backups.
void BM_SaveDatabasesWithBackups(benchmark::State& state) {
    kestrune::testing::Harness h;
    FillTables(*h.engine);
    // Only this uptime differs from BM_SaveDatabases, so the gap between the two times is what the
    // backups cost.
    h.engine->uptimeMinutes = 0;
    for (auto _ : state) {
        if (SaveDatabases(*h.engine, SaveNotice::Quiet) != SaveResult::Saved) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDatabasesWithBackups)->Unit(benchmark::kMillisecond);

void BM_LoadDatabases(benchmark::State& state) {
    kestrune::testing::Harness h;
    FillTables(*h.engine);
    h.engine->uptimeMinutes = 30;
    // One save before the loop gives the load files to read. Its result is not checked, but the
    // count test after the loop fails if the last load did not restore full tables.
    SaveDatabases(*h.engine, SaveNotice::Quiet);
    for (auto _ : state) {
        LoadDatabases(*h.engine);
        benchmark::DoNotOptimize(h.engine->nicks->NickCount);
    }
    if (h.engine->nicks->NickCount != 511 || h.engine->channels->ChannelCount != 256) {
        state.SkipWithError("tables not full after loading");
    }
}
BENCHMARK(BM_LoadDatabases)->Unit(benchmark::kMillisecond);

}  // namespace
