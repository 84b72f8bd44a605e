// The line stream of an InspIRCd 3 uplink: every received line goes through
// the dialect's translation (UIDs, SIDs, channel times, members and bans)
// before the services see it.
#include <cstddef>
#include <cstdint>

#include "line_stream_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrune::RunLineStream(data, size, kestrune::FuzzDialect::Inspircd);
    return 0;
}
