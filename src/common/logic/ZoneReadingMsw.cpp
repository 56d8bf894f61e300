/*
 * Converts a UTC moment to a Windows zone's wall clock through that year's rules. Read fetches the
 * rules with RulesFor, lets Windows convert, and derives the offset and daylight flag from the
 * result. The getters describe the last Read and are meaningful only after it returned true, since
 * a failed one may have changed some members already.
 */
#include "common/logic/ZoneReadingMsw.h"

namespace
{
// FILETIME counts 100 ns from 1601-01-01.
const std::int64_t kTicksPerSecond = 10000000;
// 369 years with 89 leap days are 134774 days of 86400 seconds.
const std::int64_t kSecondsFrom1601To1970 = 11644473600;

// Month 0 marks a zone without a switch; with equal biases a switch would change nothing.
bool HasDaylight(const TIME_ZONE_INFORMATION& rules)
{
    return rules.DaylightDate.wMonth != 0 && rules.DaylightBias != rules.StandardBias;
}
}  // namespace

bool ZoneReading::ToSystemTime(std::int64_t seconds, SYSTEMTIME& time)
{
    // An earlier moment would make the sum negative, and the unsigned cast would turn it into a
    // huge tick count.
    if (seconds < -kSecondsFrom1601To1970)
        return false;
    const std::uint64_t ticks =
        static_cast<std::uint64_t>(seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
    FILETIME file;
    file.dwLowDateTime = static_cast<DWORD>(ticks);
    file.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return FileTimeToSystemTime(&file, &time) != 0;
}

// Takes the fields as UTC and drops fractions of a second. Fields Windows rejects give 0, the same
// value as the start of 1970.
std::int64_t ZoneReading::Seconds(const SYSTEMTIME& time)
{
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file))
        return 0;
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
}

bool ZoneReading::RulesFor(const DYNAMIC_TIME_ZONE_INFORMATION& zone, int year,
                           TIME_ZONE_INFORMATION& rules)
{
    if (year < 1601 || year > 30827 ||
        !GetTimeZoneInformationForYear(static_cast<USHORT>(year),
                                       const_cast<DYNAMIC_TIME_ZONE_INFORMATION*>(&zone), &rules))
        return false;
    // Clearing the date and levelling the biases makes both the conversion and HasDaylight see a
    // zone without summer time.
    if (zone.DynamicDaylightTimeDisabled)
    {
        rules.DaylightDate = SYSTEMTIME{};
        rules.DaylightBias = rules.StandardBias;
    }
    return true;
}

int ZoneReading::OffsetOf(const TIME_ZONE_INFORMATION& rules, bool daylight)
{
    // Windows counts biases in minutes to add to local time to reach UTC, hence the sign: -60 with
    // a daylight bias of -60 gives 7200.
    return -60 * static_cast<int>(rules.Bias + (daylight ? rules.DaylightBias : rules.StandardBias));
}

std::string ZoneReading::NameOf(const TIME_ZONE_INFORMATION& rules, bool daylight)
{
    const WCHAR* name = daylight ? rules.DaylightName : rules.StandardName;
    char text[128];
    const int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text, nullptr, nullptr);
    return length > 0 ? std::string(text) : std::string();
}

// Wine has no SystemTimeToTzSpecificLocalTimeEx; the year's rules and the
// plain conversion come to the same, read again with the next or the last
// year's rules where the local date lies in another year than UTC's.
bool ZoneReading::Read(const DYNAMIC_TIME_ZONE_INFORMATION& zone, std::int64_t utcSeconds)
{
    SYSTEMTIME utc;
    if (!ToSystemTime(utcSeconds, utc))
        return false;
    int year = utc.wYear;
    // At 23:30 UTC on 31 December, a zone one hour east already shows the next year, so the second
    // pass uses that year's rules.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!RulesFor(zone, year, m_rules) ||
            !SystemTimeToTzSpecificLocalTime(&m_rules, &utc, &m_local))
            return false;
        if (m_local.wYear == year)
            break;
        year = m_local.wYear;
    }
    // Reading the local fields as if they were UTC makes the difference the offset.
    m_offset = static_cast<int>(Seconds(m_local) - utcSeconds);
    m_daylight = HasDaylight(m_rules) && m_offset == OffsetOf(m_rules, true);
    return true;
}
