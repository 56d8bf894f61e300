#include "common/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Sets TZ for one test and puts back what was there. Nothing here calls
// tzset(): following the new zone is what LocalTime::At must do itself.
class ZoneScope
{
public:
    ZoneScope()
    {
        const char* tz = std::getenv("TZ");
        m_had = tz != nullptr;
        m_old = tz ? tz : "";
    }
    ~ZoneScope()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void Set(const char* zone) { setenv("TZ", zone, 1); }

private:
    bool m_had = false;
    std::string m_old;
};

std::string Text(const LocalTime& t)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

const std::time_t kSpringForward = 1774745999;  // 2026-03-29 00:59:59 UTC
const std::time_t kFallBack = 1792889999;       // 2026-10-25 00:59:59 UTC
const std::time_t kNewYear = 1798761599;        // 2026-12-31 23:59:59 UTC
}  // namespace

// One after another in the same process, as the tick reads them: each reading
// is in the zone in force at that moment, and any move of the face shows as
// a difference from the reading before, whatever the second does.
TEST(LocalTime, EachReadingFollowsTheZoneAndTheWallClock)
{
    ZoneScope scope;
    const struct
    {
        const char* zone;
        std::time_t moment;
        const char* shown;
    } readings[] = {
        {"UTC", kSpringForward, "2026-03-29 00:59:59"},
        // The zone moves by 5:30 within the same second.
        {"Asia/Kolkata", kSpringForward, "2026-03-29 06:29:59"},
        {"America/St_Johns", kSpringForward, "2026-03-28 22:29:59"},
        // Summer time begins: 01:59:59 is followed by 03:00:00.
        {"Europe/Berlin", kSpringForward, "2026-03-29 01:59:59"},
        {"Europe/Berlin", kSpringForward + 1, "2026-03-29 03:00:00"},
        // The wall clock stepped back by a whole minute: the same second.
        {"Europe/Berlin", kSpringForward - 59, "2026-03-29 01:59:00"},
        // Summer time ends: 02:59:59 is followed by 02:00:00.
        {"Europe/Berlin", kFallBack, "2026-10-25 02:59:59"},
        {"Europe/Berlin", kFallBack + 1, "2026-10-25 02:00:00"},
        // Midnight turns the date over, and the year with it.
        {"UTC", kNewYear, "2026-12-31 23:59:59"},
        {"UTC", kNewYear + 1, "2027-01-01 00:00:00"},
        // A zone a whole day away at the same second.
        {"Pacific/Kiritimati", kNewYear + 1, "2027-01-01 14:00:00"},
        {"Pacific/Pago_Pago", kNewYear + 1, "2026-12-31 13:00:00"},
    };
    LocalTime previous;
    for (const auto& r : readings)
    {
        ZoneScope::Set(r.zone);
        const LocalTime shown = LocalTime::At(r.moment);
        EXPECT_EQ(r.shown, Text(shown)) << r.zone << " " << r.moment;
        EXPECT_NE(previous, shown) << r.zone << " " << r.shown;
        previous = shown;
    }
    EXPECT_EQ(previous, LocalTime::At(kNewYear + 1)) << "the same reading shows the same face";
}
