#pragma once
// Headless, nobody is at the console to press Connect after the uplink
// refused the link, and a service manager sees a process that is still
// running. So the link is tried again
// on a slow, growing schedule: fixing the IRC server's configuration brings
// the services back, and a server that keeps refusing is not stormed. The
// window waits for its operator instead.
#include <cstdint>
#include <string>

namespace kestrune {

class Engine;

// Called when the uplink refused the link and no retry of the ordinary kind
// follows: the next attempt is scheduled when the console is unattended.
// reason: what the status shows after the wait ("link refused").
void ScheduleSlowRetry(Engine& engine, const std::string& reason);
// Every link tick: counts the wait down and connects when it is over.
void PaceSlowRetry(Engine& engine);
// The uplink accepted the link: the schedule starts over.
void ResetSlowRetry(Engine& engine);

// Link ticks before the slow retry number n (0 first): 1, 2, 5 and 10
// minutes, then every 10 minutes.
std::uint16_t SlowRetryWaitTicks(std::uint16_t retry);

}  // namespace kestrune
