#pragma once
// The program's local date and time as the seconds since 1970-01-01 UTC that
// protocols and status formats carry.
#include <cstdint>

#include "store/date_time.h"

namespace kestrune {

std::int64_t UnixSeconds(DateTime when);

}  // namespace kestrune
