#pragma once
// The last hour of the figures, minute by minute, for the status page's
// charts: a fixed ring of samples, the oldest overwritten.
#include <array>
#include <cstddef>
#include <cstdint>

#include "control/status_report.h"

namespace kestrune {

struct MinuteSample {
    std::int64_t unixTime = 0;     // seconds since the epoch
    std::size_t usersOnline = 0;
    double linesPerSecond = 0;     // received, over the minute before
    double commandsPerSecond = 0;  // handed to the four services
};

class StatusHistory {
public:
    static constexpr std::size_t kMinutes = 60;

    // One sample at unixMs (milliseconds since the epoch); the rates come
    // from the counters' growth since the previous sample (none for the
    // first).
    void Record(const StatusReport& report, std::int64_t unixMs);
    std::size_t Size() const { return size_; }
    // 0 is the oldest sample kept.
    const MinuteSample& operator[](std::size_t i) const;

private:
    std::array<MinuteSample, kMinutes> samples_{};
    std::size_t next_ = 0;
    std::size_t size_ = 0;
    std::uint64_t lastLines_ = 0;
    std::uint64_t lastCommands_ = 0;
    std::int64_t lastMs_ = 0;
};

// The commands of all four services counted so far.
std::uint64_t CommandsCounted(const ServiceFigures& figures);

}  // namespace kestrune
