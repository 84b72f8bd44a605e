#pragma once
// The body of the line stream targets: the input is what the uplink sends,
// cut into lines as the connection cuts them and handed to a linked engine
// speaking the given dialect. Every other line the clock moves on and the
// link tick runs, so enforcement, flood decay and timed autokills play
// along; now and then the 15-minute timer saves and expires. The invariants
// hold after every line; the images and services.conf survive a save and a
// load at the end.
#include <cstddef>
#include <cstdint>

namespace kestrune {

enum class FuzzDialect { Classic, Inspircd };

void RunLineStream(const std::uint8_t* data, std::size_t size, FuzzDialect dialect);

}  // namespace kestrune
