#include "common/logic/LocalClock.h"
#include "common/logic/ZoneTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
std::string Text(const std::tm& tm)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d wd%d yd%d dst%d",
                  tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  tm.tm_wday, tm.tm_yday, tm.tm_isdst);
    return text;
}
}  // namespace

// The system's zone as Windows has it, which Wine takes from the host's TZ:
// ctest runs this once for each zone below. One second before each change
// of summer time and the second it happens, in both hemispheres, and a new
// year that comes earlier than UTC's.
TEST(LocalClockMsw, ReadingsFollowTheSystemZonesRules)
{
    const char* tz = std::getenv("TZ");
    if (!tz)
        GTEST_SKIP() << "run with TZ naming one of the zones below";
    const struct
    {
        const char* zone;
        std::time_t moment;
        const char* local;
        int offset;
    } readings[] = {
        {"Europe/Berlin", 1774745999, "2026-03-29 01:59:59 wd0 yd87 dst0", 3600},
        {"Europe/Berlin", 1774746000, "2026-03-29 03:00:00 wd0 yd87 dst1", 7200},
        {"Europe/Berlin", 1792889999, "2026-10-25 02:59:59 wd0 yd297 dst1", 7200},
        {"Europe/Berlin", 1792890000, "2026-10-25 02:00:00 wd0 yd297 dst0", 3600},
        {"Australia/Adelaide", 1775320199, "2026-04-05 02:59:59 wd0 yd94 dst1", 37800},
        {"Australia/Adelaide", 1775320200, "2026-04-05 02:00:00 wd0 yd94 dst0", 34200},
        {"Australia/Adelaide", 1791044999, "2026-10-04 01:59:59 wd0 yd276 dst0", 34200},
        {"Australia/Adelaide", 1791045000, "2026-10-04 03:00:00 wd0 yd276 dst1", 37800},
        {"Australia/Adelaide", 1798761599, "2027-01-01 10:29:59 wd5 yd0 dst1", 37800},
        {"Asia/Kolkata", 1798761599, "2027-01-01 05:29:59 wd5 yd0 dst0", 19800},
    };
    int read = 0;
    std::string standardName, daylightName;
    for (const auto& r : readings)
    {
        if (std::string(r.zone) != tz)
            continue;
        ++read;
        std::tm tm{};
        ASSERT_TRUE(LocalClock::Read(r.moment, tm)) << r.moment;
        EXPECT_EQ(r.local, Text(tm)) << r.moment;
        EXPECT_EQ(r.offset, LocalClock::Offset(tm)) << r.moment;
        (tm.tm_isdst ? daylightName : standardName) = LocalClock::ZoneName(tm);
        const ZoneTime shown = ZoneTime::System(r.moment);
        EXPECT_EQ(r.offset, shown.offset);
        EXPECT_EQ(tm.tm_hour, shown.hour);
        EXPECT_EQ(LocalClock::ZoneName(tm), shown.zoneName);
    }
    ASSERT_GT(read, 0) << "no readings for TZ=" << tz;
    // Windows' names are long ("W. Europe Daylight Time"), one for each.
    EXPECT_NE("", standardName);
    if (!daylightName.empty())
        EXPECT_NE(standardName, daylightName);
}
