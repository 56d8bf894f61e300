/*
 * Builds wall-clock readings from UTC seconds and turns them into a std::tm for formatting. In
 * chooses the path: At computes the date itself from an offset the rules supply, while System
 * takes the fields from LocalClock. Tm works on either result and adds the day of the year.
 */
#include "common/logic/ZoneTime.h"

#include "common/logic/LocalClock.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Days since 1970-01-01 to the civil date, in the proleptic Gregorian
// calendar; exact for every day an int64 of seconds can name.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // Counts from 0000-03-01 instead, so that a leap day is the last day of its year. Day 0
    // becomes 719468: era 4, year 369 of it, day 306, which comes out as 1 January 1970.
    days += 719468;
    // Division truncates towards zero; the shift makes negative days round down, so dayOfEra stays
    // within 0 to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March on repeat in runs of five that hold 153 days.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year and so belong to the next calendar year.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// Rounds down for a positive b: -1 second over 86400 is day -1, where plain division gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
}  // namespace

// For second 0 at offset -12600, local time is -12600: day -1 and second 73800, or 20:30 on
// Wednesday, 31 December 1969. The 11 in the weekday is Thursday's 4 plus 7, which keeps a
// negative remainder from giving a negative weekday.
ZoneTime ZoneTime::At(std::int64_t utcSeconds, int offset)
{
    const std::int64_t local = utcSeconds + offset;
    const std::int64_t days = FloorDiv(local, 86400);
    const std::int64_t secondOfDay = local - days * 86400;
    ZoneTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday.
    t.weekday = static_cast<int>((days % 7 + 11) % 7);
    t.offset = offset;
    t.zoneName = OffsetText(offset);
    return t;
}

ZoneTime ZoneTime::System(std::int64_t utcSeconds)
{
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    LocalClock::Read(moment, tm);
    ZoneTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    t.offset = LocalClock::Offset(tm);
    t.zoneName = LocalClock::ZoneName(tm);
    return t;
}

ZoneTime ZoneTime::In(const std::string& zone, const ZoneRules* rules, std::int64_t utcSeconds)
{
    if (!zone.empty() && rules)
        if (const std::optional<int> offset = rules->OffsetAt(zone, utcSeconds))
            return At(utcSeconds, *offset);
    return System(utcSeconds);
}

std::string ZoneTime::OffsetText(int offset)
{
    // Seconds are dropped, and the sign is printed separately so that -1800 still reads
    // "UTC-00:30".
    const int magnitude = std::abs(offset) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60 % 100,
                  magnitude % 60);
    return text;
}

std::tm ZoneTime::Tm() const
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_wday = weekday;
    // Negative means unknown: a ZoneTime does not record whether daylight saving is in force.
    tm.tm_isdst = -1;
    LocalClock::SetZone(tm, offset, zoneName.c_str());
    // Day of the year, for %j and the week numbers.
    static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table is for common years and needs a month from 1 to 12. 1 March 2024 gives 59 + 0 + 1
    // = 60, counted from 0.
    tm.tm_yday = kDaysBefore[month - 1] + day - 1 + (leap && month > 2);
    return tm;
}
