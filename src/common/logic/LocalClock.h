#pragma once

#include <chrono>
#include <ctime>
#include <string>

// This machine's clocks as the system reads them: the wall clock in the
// system's time zone, and the time since boot. Everything else about time
// is the same on every system and is worked out from these.
class LocalClock
{
public:
    // The local date and time of `moment` in the zone the C library has
    // loaded; false where it cannot say.
    static bool Read(std::time_t moment, std::tm& local);
    // Seconds east of UTC and the zone's abbreviation ("CET"), as in force
    // at a reading of Read.
    static int Offset(const std::tm& local);
    static std::string ZoneName(const std::tm& local);
    // Gives a reading made by hand the offset and the name that strftime's
    // %z and %Z print; `name` must outlive the reading.
    static void SetZone(std::tm& reading, int offset, const char* name);

    // Has the C library look at the system's time zone again.
    static void FollowSystemZone();

    // Time since boot, the time spent suspended included.
    static std::chrono::nanoseconds SinceBoot() noexcept;
};
