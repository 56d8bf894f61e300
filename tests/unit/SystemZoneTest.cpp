#include "common/logic/LocalClock.h"
#include "common/logic/SystemZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// Sets TZ for one test and puts back what was there.
class ZoneScope
{
public:
    ZoneScope() : m_had(std::getenv("TZ") != nullptr), m_old(m_had ? std::getenv("TZ") : "") {}
    ~ZoneScope()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    std::string m_old;
};

std::string Text(const std::tm& tm)
{
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// localtime_r, as the toolkit reads the local time.
std::string Local(std::time_t moment)
{
    std::tm tm{};
    localtime_r(&moment, &tm);
    return Text(tm);
}

const std::time_t kSpringForward = 1774745999;  // 2026-03-29 00:59:59 UTC
const std::time_t kNewYear = 1798761599;        // 2026-12-31 23:59:59 UTC
}  // namespace

// One zone after another in the same process, as the clock meets them: each
// reading after Follow() is in the zone in force, with that zone's own rules,
// the toolkit's and the clock's own alike, and the clock's with the offset
// and the abbreviation in force.
TEST(SystemZone, ReadingsAfterFollowAreInTheZoneInForce)
{
    ZoneScope scope;
    const struct
    {
        const char* zone;
        std::time_t moment;
        const char* local;
        int offset;
        const char* name;
    } readings[] = {
        {"UTC", kSpringForward, "2026-03-29 00:59:59", 0, "UTC"},
        {"Asia/Kolkata", kSpringForward, "2026-03-29 06:29:59", 19800, "IST"},
        {"America/St_Johns", kSpringForward, "2026-03-28 22:29:59", -9000, "NDT"},  // summer time
        {"Europe/Berlin", kSpringForward, "2026-03-29 01:59:59", 3600, "CET"},
        // Its summer time begins.
        {"Europe/Berlin", kSpringForward + 1, "2026-03-29 03:00:00", 7200, "CEST"},
        {"Pacific/Kiritimati", kNewYear, "2027-01-01 13:59:59", 50400, "+14"},
        {"Pacific/Pago_Pago", kNewYear, "2026-12-31 12:59:59", -39600, "SST"},
        {"UTC", kNewYear, "2026-12-31 23:59:59", 0, "UTC"},
    };
    for (const auto& r : readings)
    {
        setenv("TZ", r.zone, 1);
        SystemZone::Follow();
        EXPECT_EQ(r.local, Local(r.moment)) << r.zone;
        std::tm tm{};
        ASSERT_TRUE(LocalClock::Read(r.moment, tm)) << r.zone;
        EXPECT_EQ(r.local, Text(tm)) << r.zone;
        EXPECT_EQ(r.offset, LocalClock::Offset(tm)) << r.zone;
        EXPECT_EQ(r.name, LocalClock::ZoneName(tm)) << r.zone;
    }
}
