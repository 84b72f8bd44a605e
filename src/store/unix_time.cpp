/*
 * Reads a stored DateTime as local civil time and turns it into Unix seconds through mktime;
 * tm_isdst -1 lets the C library decide whether daylight saving applies.
 */
#include "store/unix_time.h"

#include <ctime>

namespace kestrune {

std::int64_t UnixSeconds(DateTime when) {
    const CivilTime t = FromDateTime(when);
    std::tm local{};
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace kestrune
