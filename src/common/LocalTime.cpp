/*
 * Turns a moment into local calendar fields, following the system's zone before each conversion.
 */
#include "common/LocalTime.h"

void LocalTime::FollowSystemZone()
{
    tzset();
}

LocalTime LocalTime::At(std::time_t moment)
{
    FollowSystemZone();
    std::tm tm{};
    // A failed conversion gives all zeros; month 0 occurs in no real reading.
    if (!localtime_r(&moment, &tm))
        return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool LocalTime::operator==(const LocalTime& other) const
{
    return year == other.year && month == other.month && day == other.day &&
           hour == other.hour && minute == other.minute && second == other.second;
}
