/*
 * Paces link retries after a refusal while the console is unattended: ScheduleSlowRetry sets a
 * countdown from the retry count, PaceSlowRetry counts it down each link tick and calls Connect at
 * zero, and ResetSlowRetry clears both once a link is accepted.
 */
#include "engine/refused_link.h"

#include "engine/connection.h"
#include "engine/engine.h"

namespace kestrune {
namespace {

constexpr std::uint16_t kTicksPerMinute = 12;
constexpr std::uint16_t kWaitMinutes[] = {1, 2, 5, 10};
constexpr std::size_t kWaits = sizeof kWaitMinutes / sizeof kWaitMinutes[0];

std::string Minutes(std::uint16_t ticks) {
    const unsigned minutes = ticks / kTicksPerMinute;
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

}  // namespace

std::uint16_t SlowRetryWaitTicks(std::uint16_t retry) {
    // The index is clamped to the last wait: retry 0 gives 1 * 12 = 12 ticks, and retry 3 or retry
    // 7 both give 10 * 12 = 120 ticks.
    return kWaitMinutes[retry < kWaits ? retry : kWaits - 1] * kTicksPerMinute;
}

void ScheduleSlowRetry(Engine& engine, const std::string& reason) {
    if (!engine.console.Unattended()) return;
    engine.slowRetryWaitTicks = SlowRetryWaitTicks(engine.slowRetries);
    const std::string text =
        "Retrying in " + Minutes(engine.slowRetryWaitTicks) + ": " + reason;
    engine.LogLine(text);
    engine.console.SetStatus(text);
}

void PaceSlowRetry(Engine& engine) {
    // Zero means no retry is pending; the countdown is only decremented from a nonzero value, so
    // it never wraps.
    if (engine.slowRetryWaitTicks == 0 || --engine.slowRetryWaitTicks > 0) return;
    // Something else opened the link meanwhile (the housekeeping timer).
    if (engine.socket.Connected() || engine.console.ActionCaption() != kCaptionConnect) return;
    // Capped so the count cannot wrap back to the shortest wait.
    if (engine.slowRetries < UINT16_MAX) ++engine.slowRetries;
    engine.LogLine("Trying the link again (slow retry #" + std::to_string(engine.slowRetries) +
                   ").");
    Connect(engine, false);
}

void ResetSlowRetry(Engine& engine) {
    engine.slowRetries = 0;
    engine.slowRetryWaitTicks = 0;
}

}  // namespace kestrune
