// The line stream: the input is what the uplink sends, cut into lines as the
// connection cuts them and handed to a linked engine. Every other line the
// clock moves on and the link tick runs, so enforcement, flood decay and
// timed autokills play along; now and then the 15-minute timer saves and
// expires. The invariants hold after every line; the images and
// services.conf survive a save and a load at the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_scene.h"
#include "engine/connection.h"
#include "net/line_buffers.h"
#include "support/harness.h"

namespace {

// Flood decay comes every second tick; at one tick per two lines no user of a
// seed sends enough in one period to be flooded and dropped.
constexpr std::size_t kLinesPerTick = 2;
constexpr std::size_t kLinesPerHousekeeping = 64;
constexpr double kTickDays = 5.0 / 86400.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrune;
    testing::Harness h;
    h.socket.keepLines = false;
    BuildScene(h);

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
    return 0;
}
