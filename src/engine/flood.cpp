#include "engine/flood.h"

#include "engine/engine.h"

namespace kestrune {

FloodVerdict FloodStep(OnlineUser& user) {
    // Saturates rather than wrapping back to "pass" after 255 messages.
    if (user.FloodCount < 255) ++user.FloodCount;
    if (user.FloodCount == 6) return FloodVerdict::Warn;
    if (user.FloodCount >= 7) return FloodVerdict::Drop;
    return FloodVerdict::Pass;
}

void DecayFloodCounters(Engine& engine) {
    for (std::size_t e = 1; e <= engine.users.Count(); ++e) {
        std::uint8_t& count = engine.users[e].FloodCount;
        count = count >= 6 ? 3 : 0;
    }
}

}  // namespace kestrune
