#pragma once

#include "common/logic/ZoneRules.h"

#include <cstdint>
#include <ctime>
#include <string>

// A moment as a clock in one zone shows it.
struct ZoneTime
{
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 Sunday
    int offset = 0;   // seconds east of UTC
    // What %Z prints: the system's abbreviation ("CET"), or the offset for
    // a zone of the clock's own.
    std::string zoneName = "UTC";

    // The wall clock `offset` seconds east of UTC at `utcSeconds`.
    static ZoneTime At(std::int64_t utcSeconds, int offset);
    // The system's own zone, as the C library has it now.
    static ZoneTime System(std::int64_t utcSeconds);
    // A clock's zone: empty is the system's; a zone the rules do not know,
    // or no rules at all, shows the system's time too.
    static ZoneTime In(const std::string& zone, const ZoneRules* rules, std::int64_t utcSeconds);

    // "UTC+09:00", "UTC-03:30", "UTC+00:00".
    static std::string OffsetText(int offset);

    // For strftime; valid while this lives.
    std::tm Tm() const;
};
