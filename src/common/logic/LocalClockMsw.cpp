#include "common/logic/LocalClock.h"

#include "common/logic/ZoneReadingMsw.h"

#include <windows.h>

namespace
{
// The system's zone as Windows has it now; Windows reads it anew each time,
// so a change of zone needs no more.
bool SystemZone(DYNAMIC_TIME_ZONE_INFORMATION& zone)
{
    return GetDynamicTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
}

bool SystemRules(int year, TIME_ZONE_INFORMATION& rules)
{
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    return SystemZone(zone) && ZoneReading::RulesFor(zone, year, rules);
}
}  // namespace

// Windows' own zone, not the C runtime's: that one follows a TZ variable in
// the environment, which Windows programs rarely have and Wine passes on from
// the host in a form the runtime misreads.
bool LocalClock::Read(std::time_t moment, std::tm& local)
{
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    ZoneReading reading;
    if (!SystemZone(zone) || !reading.Read(zone, moment))
        return false;
    const SYSTEMTIME& t = reading.Local();
    local = std::tm{};
    local.tm_year = t.wYear - 1900;
    local.tm_mon = t.wMonth - 1;
    local.tm_mday = t.wDay;
    local.tm_hour = t.wHour;
    local.tm_min = t.wMinute;
    local.tm_sec = t.wSecond;
    local.tm_wday = t.wDayOfWeek;
    local.tm_isdst = reading.Daylight() ? 1 : 0;
    SYSTEMTIME newYear{};
    newYear.wYear = t.wYear;
    newYear.wMonth = 1;
    newYear.wDay = 1;
    SYSTEMTIME day = t;
    day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
    local.tm_yday = static_cast<int>((ZoneReading::Seconds(day) - ZoneReading::Seconds(newYear)) / 86400);
    return true;
}

// A reading carries only whether summer time is in force; the offset and the
// name come from the zone's rules for its year.
int LocalClock::Offset(const std::tm& local)
{
    TIME_ZONE_INFORMATION rules;
    if (!SystemRules(local.tm_year + 1900, rules))
        return 0;
    return ZoneReading::OffsetOf(rules, local.tm_isdst > 0);
}

std::string LocalClock::ZoneName(const std::tm& local)
{
    TIME_ZONE_INFORMATION rules;
    if (!SystemRules(local.tm_year + 1900, rules))
        return std::string();
    return ZoneReading::NameOf(rules, local.tm_isdst > 0);
}

// The C runtime's strftime names the zone from its own globals, not from the
// reading: a reading made by hand cannot carry a zone of its own here.
void LocalClock::SetZone(std::tm&, int, const char*)
{
}

// For the C runtime's localtime, which the toolkit's local time rests on.
void LocalClock::FollowSystemZone()
{
    _tzset();
}

// The interrupt time counts on while the machine sleeps (the unbiased one
// stops). Its precise reading is Windows 10's and loaded where it exists;
// elsewhere, Wine among them, the tick count, which also counts time asleep,
// to the system timer's resolution.
std::chrono::nanoseconds LocalClock::SinceBoot() noexcept
{
    using Precise = VOID(WINAPI*)(PULONGLONG);
    static const Precise precise = reinterpret_cast<Precise>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "QueryInterruptTimePrecise")));
    if (precise)
    {
        ULONGLONG ticks = 0;
        precise(&ticks);
        return std::chrono::nanoseconds(static_cast<std::int64_t>(ticks) * 100);
    }
    return std::chrono::milliseconds(GetTickCount64());
}
