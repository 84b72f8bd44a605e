/*
 * Keeps the last sixty minute samples in a fixed ring: Record overwrites the slot at next_ and
 * advances it, and operator[] counts back size_ slots from next_, so index 0 is the oldest.
 */
#include "control/status_history.h"

namespace kestrune {

std::uint64_t CommandsCounted(const ServiceFigures& figures) {
    std::uint64_t total = 0;
    for (const CommandCounts& counts : figures.commands) total += counts.Total();
    return total;
}

void StatusHistory::Record(const StatusReport& report, std::int64_t unixMs) {
    MinuteSample& sample = samples_[next_];
    sample = MinuteSample{};
    sample.unixTime = unixMs / 1000;
    sample.usersOnline = report.usersOnline;
    const std::uint64_t lines = report.figures.linesReceived;
    const std::uint64_t commands = CommandsCounted(report.figures);
    // The first sample, or a clock that did not move forward, keeps both rates at zero instead of
    // dividing by a zero or negative span.
    if (size_ > 0 && unixMs > lastMs_) {
        const double seconds = static_cast<double>(unixMs - lastMs_) / 1000.0;
        sample.linesPerSecond = static_cast<double>(lines - lastLines_) / seconds;
        sample.commandsPerSecond = static_cast<double>(commands - lastCommands_) / seconds;
    }
    lastLines_ = lines;
    lastCommands_ = commands;
    lastMs_ = unixMs;
    next_ = (next_ + 1) % kMinutes;
    if (size_ < kMinutes) ++size_;
}

const MinuteSample& StatusHistory::operator[](std::size_t i) const {
    return samples_[(next_ + kMinutes - size_ + i) % kMinutes];
}

}  // namespace kestrune
