#pragma once
// The status report in the Prometheus text exposition format (version
// 0.0.4): every family with its HELP and TYPE lines, counters ending in
// _total, sizes in bytes and times in seconds.
#include <cstdint>
#include <string>

#include "control/status_report.h"

namespace kestrune {

// nowUnix: the time of the scrape, for the process start time.
std::string PrometheusMetrics(const StatusReport& report, std::int64_t nowUnix);

}  // namespace kestrune
