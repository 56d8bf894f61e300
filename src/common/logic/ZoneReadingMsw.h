#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// A moment as a clock in one of Windows' zones shows it, read with the rules
// the zone has for that year. Windows names its times in full ("W. Europe
// Daylight Time"); it has no abbreviations.
class ZoneReading
{
public:
    // False when Windows does not know the zone, or the moment lies outside
    // what a SYSTEMTIME holds.
    bool Read(const DYNAMIC_TIME_ZONE_INFORMATION& zone, std::int64_t utcSeconds);

    const SYSTEMTIME& Local() const { return m_local; }
    int Offset() const { return m_offset; }  // seconds east of UTC
    bool Daylight() const { return m_daylight; }
    std::string Name() const { return NameOf(m_rules, m_daylight); }

    // The zone's rules in `year`, without summer time where the user turned
    // it off.
    static bool RulesFor(const DYNAMIC_TIME_ZONE_INFORMATION& zone, int year,
                         TIME_ZONE_INFORMATION& rules);
    static int OffsetOf(const TIME_ZONE_INFORMATION& rules, bool daylight);
    static std::string NameOf(const TIME_ZONE_INFORMATION& rules, bool daylight);
    // Seconds since 1970 in UTC and back; false outside years 1601 to 30827.
    static bool ToSystemTime(std::int64_t seconds, SYSTEMTIME& time);
    static std::int64_t Seconds(const SYSTEMTIME& time);

private:
    TIME_ZONE_INFORMATION m_rules{};
    SYSTEMTIME m_local{};
    int m_offset = 0;
    bool m_daylight = false;
};
