#pragma once
// The flood counter of private messages to the services: five messages per
// 10-second period pass, the sixth is warned about, later ones are dropped.
#include "state/online_users.h"

namespace kestrune {

class Engine;

enum class FloodVerdict { Pass, Warn, Drop };

// Counts one message from user.
FloodVerdict FloodStep(OnlineUser& user);
// Starts the next period for everyone: a user who flooded starts it at 3.
// The link tick runs it every 10 seconds while linked.
void DecayFloodCounters(Engine& engine);

}  // namespace kestrune
