// The line stream of a classic uplink: what the services see after the
// classic dialect's reading of each line.
#include <cstddef>
#include <cstdint>

#include "line_stream_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrune::RunLineStream(data, size, kestrune::FuzzDialect::Classic);
    return 0;
}
