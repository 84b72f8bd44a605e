#pragma once
// Local date and time as days since 1899-12-30 00:00, the fraction being the
// time of day. Stored in the database files as an 8-byte IEEE double.
#include <string>

namespace kestrune {

using DateTime = double;

struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

DateTime ToDateTime(const CivilTime& t);
CivilTime FromDateTime(DateTime when);

// "dd/mm/yyyy hh:mm:ss": the day/month/year, 24-hour text of log lines.
std::string FormatDateTime(DateTime when);
// "dd/mm/yyyy": the date part alone.
std::string FormatDate(DateTime when);

// The source of "now". The engine never reads the system clock directly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

}  // namespace kestrune
