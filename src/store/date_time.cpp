/*
 * Converts between civil date and time fields and DateTime, a count of days from 1899-12-30 whose
 * fraction is the time of day, and formats DateTime as text. DaysFromCivil and CivilFromDays are
 * inverse day counts from 1970-01-01. They work in 400-year eras of 146097 days, with years that
 * start in March, so a leap day falls at a year's end. SystemClock reads the local time.
 */
#include "store/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace kestrune {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Worked example for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 ×
    // 146097 + 135080 − 719468 = 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long>(yoe) + era * 400 + (m <= 2));
}

constexpr long kEpochOffsetDays = 25569;  // 1899-12-30 to 1970-01-01

}  // namespace

DateTime ToDateTime(const CivilTime& t) {
    const long days = DaysFromCivil(t.year, static_cast<unsigned>(t.month),
                                    static_cast<unsigned>(t.day)) + kEpochOffsetDays;
    // The seconds become a fraction of 86400, so 12:00:00 adds 0.5.
    const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second;
    return static_cast<double>(days) + seconds / 86400.0;
}

CivilTime FromDateTime(DateTime when) {
    CivilTime t;
    // A value that is not finite or lies outside this range yields the default CivilTime,
    // 30/12/1899 00:00:00.
    if (!std::isfinite(when) || when < -657434.0 || when > 2958465.0) return t;
    // Flooring keeps the fraction non-negative: −0.25 gives day −1 and 64800 seconds, so
    // 29/12/1899 18:00:00.
    double whole = std::floor(when);
    long seconds = std::lround((when - whole) * 86400.0);
    // Rounding can reach a full day, for example with a fraction of 0.9999999. It is then carried
    // to 00:00:00 of the next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1;
    }
    CivilFromDays(static_cast<long>(whole) - kEpochOffsetDays, t.year, t.month, t.day);
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    return t;
}

std::string FormatDateTime(DateTime when) {
    const CivilTime t = FromDateTime(when);
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month,
                  t.year, t.hour, t.minute, t.second);
    return text;
}

std::string FormatDate(DateTime when) {
    const CivilTime t = FromDateTime(when);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.day, t.month, t.year);
    return text;
}

DateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The result is local time, so DateTime values are local and not UTC.
    localtime_r(&now, &local);
    return ToDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec});
}

}  // namespace kestrune
