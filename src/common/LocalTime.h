#pragma once

#include <ctime>

// The local time to the second, as the clock face shows it: two readings that
// differ in any field, forwards or back, show different faces.
struct LocalTime
{
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The C library loads the system's zone once for localtime_r, which the
    // toolkit's local time rests on, and never looks again. This looks at
    // /etc/localtime once more (one stat; it is read again only when it
    // changed), so that the next local reading follows a zone changed while
    // the clock runs. A TZ set in the environment still takes precedence.
    static void FollowSystemZone();

    // The moment in the current zone, after following the system's zone.
    static LocalTime At(std::time_t moment);

    bool operator==(const LocalTime& other) const;
    bool operator!=(const LocalTime& other) const { return !(*this == other); }
};
