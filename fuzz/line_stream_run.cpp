#include "line_stream_run.h"

#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_scene.h"
#include "engine/connection.h"
#include "link/dialect_switch.h"
#include "net/line_buffers.h"
#include "support/harness.h"

namespace kestrune {
namespace {

// Flood decay comes every second tick; at one tick per two lines no user of a
// seed sends enough in one period to be flooded and dropped.
constexpr std::size_t kLinesPerTick = 2;
constexpr std::size_t kLinesPerHousekeeping = 64;
constexpr double kTickDays = 5.0 / 86400.0;

}  // namespace

void RunLineStream(const std::uint8_t* data, std::size_t size, FuzzDialect dialect) {
    testing::Harness h;
    h.socket.keepLines = false;
    BuildScene(h);
    // The engine's link is the switch between the dialects.
    if (dialect == FuzzDialect::Inspircd) static_cast<DialectSwitch&>(h.engine->link).UseInspircd("42S");

    ReceiveBuffer receive;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    while (!input.empty()) {
        std::string_view line;
        bool complete = false;
        input.remove_prefix(receive.Take(input, line, complete));
        if (!complete) continue;
        h.engine->OnLine(line);
        ++lines;
        if (lines % kLinesPerTick == 0) {
            h.clock.now += kTickDays;
            OnLinkTick(*h.engine);
        }
        if (lines % kLinesPerHousekeeping == 0) OnHousekeepingTimer(*h.engine);
        CheckEngine(*h.engine);
    }
    CheckEngine(*h.engine);
    CheckImagesSurviveALoad(*h.engine->nicks, *h.engine->channels);
    CheckServiceListsRewrite(*h.engine);
}

}  // namespace kestrune
