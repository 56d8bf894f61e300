/*
 * Turns UTC seconds into the date and time a zone's clock shows, and checks the zone list, the
 * search in it and the notice for unknown zones. ZoneDatabase holds the rules; ZoneTime::In takes
 * a pointer to it and falls back to the system's zone if that is null or the zone is unknown. The
 * list's ZoneEntry values are what ZoneSearch matches and filters. Tests that need the rules
 * assert Loaded first, so they fail at once without the zone module. ZoneFallback alone carries
 * state from call to call.
 */
#include "common/ZoneDatabase.h"
#include "common/logic/ZoneFallback.h"
#include "common/logic/ZoneSearch.h"
#include "common/logic/ZoneTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace
{
// Puts all parts of a moment into one text, so a single comparison covers them and a failure shows
// the whole moment. Weekdays count from Sunday as 0: 2026-12-31, a Thursday, is wd4.
std::string Shown(const ZoneTime& t)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d wd%d %s", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.weekday,
                  ZoneTime::OffsetText(t.offset).c_str());
    return text;
}

// Each of the four change constants is the last second under the old offset, and adding 1 gives
// the first under the new one. Berlin changes at 01:00 UTC both times. New York changes at 02:00
// of its own time, which is 07:00 UTC in spring and 06:00 UTC in autumn.
const std::int64_t kBerlinSpring = 1774745999;  // 2026-03-29 00:59:59 UTC
const std::int64_t kBerlinAutumn = 1792889999;  // 2026-10-25 00:59:59 UTC
const std::int64_t kNewYorkSpring = 1772953199;  // 2026-03-08 06:59:59 UTC
const std::int64_t kNewYorkAutumn = 1793512799;  // 2026-11-01 05:59:59 UTC
// At this moment three dates are in use: +14:00 is at 00:30 on January 1, -11:00 still at 23:30 on
// December 30.
const std::int64_t kNewYearsEve = 1798713000;  // 2026-12-31 10:30:00 UTC

// One second before a change and the second it happens, in both directions,
// and the two ends of the date line a whole day and more apart, all with
// ICU's rules through the program's own zone module.
TEST(ZoneTimeTest, FollowsTheZoneRulesAcrossDaylightSavingAndTheDateLine)
{
    const ZoneDatabase zones;
    ASSERT_TRUE(zones.Loaded()) << "the zone module was not found beside the tests";
    const struct
    {
        const char* zone;
        std::int64_t utc;
        const char* shown;
    } cases[] = {
        {"Europe/Berlin", kBerlinSpring, "2026-03-29 01:59:59 wd0 UTC+01:00"},
        {"Europe/Berlin", kBerlinSpring + 1, "2026-03-29 03:00:00 wd0 UTC+02:00"},
        {"Europe/Berlin", kBerlinAutumn, "2026-10-25 02:59:59 wd0 UTC+02:00"},
        {"Europe/Berlin", kBerlinAutumn + 1, "2026-10-25 02:00:00 wd0 UTC+01:00"},
        {"America/New_York", kNewYorkSpring, "2026-03-08 01:59:59 wd0 UTC-05:00"},
        {"America/New_York", kNewYorkSpring + 1, "2026-03-08 03:00:00 wd0 UTC-04:00"},
        {"America/New_York", kNewYorkAutumn, "2026-11-01 01:59:59 wd0 UTC-04:00"},
        {"America/New_York", kNewYorkAutumn + 1, "2026-11-01 01:00:00 wd0 UTC-05:00"},
        {"Pacific/Kiritimati", kNewYearsEve, "2027-01-01 00:30:00 wd5 UTC+14:00"},
        {"Pacific/Pago_Pago", kNewYearsEve, "2026-12-30 23:30:00 wd3 UTC-11:00"},
        {"Asia/Kolkata", kNewYearsEve, "2026-12-31 16:00:00 wd4 UTC+05:30"},
        {"Asia/Kathmandu", kNewYearsEve, "2026-12-31 16:15:00 wd4 UTC+05:45"},
        {"UTC", kNewYearsEve, "2026-12-31 10:30:00 wd4 UTC+00:00"},
    };
    // In autumn the hour from 02:00 comes twice in Berlin, so 02:59:59 is followed by 02:00:00.
    // Only the offset in the text tells the two apart.
    for (const auto& c : cases)
        EXPECT_EQ(Shown(ZoneTime::In(c.zone, &zones, c.utc)), c.shown) << c.zone << " " << c.utc;
}

TEST(ZoneTimeTest, AZoneTheRulesDoNotKnowShowsTheSystemZone)
{
    const ZoneDatabase zones;
    ASSERT_TRUE(zones.Loaded());
    EXPECT_FALSE(zones.Knows("Mars/Olympus_Mons"));
    // The empty name is no zone of the database, yet it is a valid request for the system's zone.
    EXPECT_FALSE(zones.Knows(""));
    EXPECT_TRUE(zones.Knows("Asia/Tokyo"));
    // Compared with System rather than with a fixed text, since the zone of the machine running
    // the tests can be any.
    for (const char* zone : {"", "Mars/Olympus_Mons"})
        EXPECT_EQ(Shown(ZoneTime::In(zone, &zones, kNewYearsEve)),
                  Shown(ZoneTime::System(kNewYearsEve)))
            << zone;
    // No rules loaded at all: the system's zone as well.
    EXPECT_EQ(Shown(ZoneTime::In("Asia/Tokyo", nullptr, kNewYearsEve)),
              Shown(ZoneTime::System(kNewYearsEve)));
}

TEST(ZoneTimeTest, CalendarArithmeticAtItsEdges)
{
    // Division has to round down for times before 1970: second -1 belongs to day -1 at 86399
    // seconds, not to day 0.
    EXPECT_EQ(Shown(ZoneTime::At(-1, 0)), "1969-12-31 23:59:59 wd3 UTC+00:00");
    // 951825600 is noon UTC on 2000-02-29, a leap day. Twelve hours more reach March 1 exactly,
    // and twelve hours and a second less fall back into February 28.
    EXPECT_EQ(Shown(ZoneTime::At(951825600, 12 * 3600)), "2000-03-01 00:00:00 wd3 UTC+12:00");
    EXPECT_EQ(Shown(ZoneTime::At(951825600, -12 * 3600 - 1)), "2000-02-28 23:59:59 wd1 UTC-12:00");
    // The sign is written once and the parts come from the size: 34200 seconds are 9 hours and 30
    // minutes.
    EXPECT_EQ(ZoneTime::OffsetText(-(9 * 3600 + 30 * 60)), "UTC-09:30");
    // tm_yday counts from 0, so February 29 is 31 + 28 = 59.
    EXPECT_EQ(ZoneTime::At(951825600, 0).Tm().tm_yday, 59);
}

// strftime's %Z prints a clock's own zone as its offset.
TEST(ZoneTimeTest, StrftimeNamesTheClocksZone)
{
    // One offset on each side of UTC, neither a whole hour: 20700 seconds read UTC+05:45 and
    // -12600 read UTC-03:30.
    for (const int offset : {5 * 3600 + 45 * 60, -(3 * 3600 + 30 * 60)})
    {
        const ZoneTime moment = ZoneTime::At(kNewYearsEve, offset);
        const std::tm tm = moment.Tm();
        char text[32];
        std::strftime(text, sizeof text, "%Z", &tm);
        EXPECT_EQ(ZoneTime::OffsetText(offset), text);
    }
}

TEST(ZoneTimeTest, TheZoneListNamesCitiesAndRegionsInTheUsersLanguage)
{
    const ZoneDatabase zones;
    ASSERT_TRUE(zones.Loaded());
    const struct
    {
        const char* locale;
        const char* city;
        const char* region;
    } cases[] = {
        {"en_US", "Tokyo", "Japan"},
        {"de_DE", "Tokio", "Japan"},
        {"ja_JP", "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},  // 東京, 日本
    };
    for (const auto& c : cases)
    {
        const std::vector<ZoneEntry> list = zones.Zones(c.locale, kNewYearsEve);
        // A lower bound only, because the number of zones differs between releases of the zone
        // data.
        EXPECT_GT(list.size(), 300u);
        // Looked up by its id, which is the same in each language, while city and region are
        // translated.
        const auto tokyo = std::find_if(list.begin(), list.end(),
                                        [](const ZoneEntry& e) { return e.id == "Asia/Tokyo"; });
        // Must stop the test here, since the lines below dereference the iterator.
        ASSERT_NE(tokyo, list.end()) << c.locale;
        EXPECT_EQ(tokyo->city, c.city) << c.locale;
        EXPECT_EQ(tokyo->region, c.region) << c.locale;
        EXPECT_EQ(tokyo->offset, 9 * 3600);
    }
}

// The query is split at blanks and each word has to match somewhere, though not all in the same
// field: in "york states" one is in the city, the other in the region. Case is ignored, and a
// query without words matches. An offset without minutes means the whole hour, so "-5" finds
// -05:00 but "+5" does not find +05:30.
TEST(ZoneSearchTest, MatchesCityRegionNameOrOffsetAsTyped)
{
    const ZoneEntry kolkata{"Asia/Kolkata", "Kolkata", "India", 5 * 3600 + 1800};
    const ZoneEntry newYork{"America/New_York", "New York", "United States", -5 * 3600};
    const ZoneEntry tokyo{"Asia/Tokyo", "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x97\xA5\xE6\x9C\xAC",
                          9 * 3600};
    const struct
    {
        const ZoneEntry& entry;
        const char* query;
        bool matches;
    } cases[] = {
        {kolkata, "", true},
        {kolkata, "  ", true},
        {kolkata, "kolk", true},
        {kolkata, "INDIA", true},
        {kolkata, "asia/", true},
        {kolkata, "+5:30", true},
        {kolkata, "utc+05:30", true},
        {kolkata, "+0530", true},
        {kolkata, "GMT+5:30", true},
        {kolkata, "+5", false},
        {kolkata, "india +5:30", true},
        {kolkata, "india tokyo", false},
        {newYork, "new york", true},
        {newYork, "new_york", true},
        {newYork, "-5", true},
        {newYork, "-05:00", true},
        {newYork, "+5", false},
        {newYork, "york states", true},
        {newYork, "yorkshire", false},
        {tokyo, "\xE6\x9D\xB1", true},       // the city's first character
        {tokyo, "\xE6\x97\xA5\xE6\x9C\xAC", true},
        {tokyo, "tokyo", true},              // its IANA name
        {tokyo, "+9", true},
        {tokyo, "+99", false},
        {tokyo, "+9:7", false},
        {tokyo, "+", true},  // half typed: every offset text has one
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoneSearch::Matches(c.entry, c.query), c.matches)
            << c.entry.id << " '" << c.query << "'";
    // Both hits come from the id alone, as neither city nor region holds "asia". They keep the
    // order of the input.
    const std::vector<ZoneEntry> found = ZoneSearch::Filter({kolkata, newYork, tokyo}, "asia");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, "Asia/Kolkata");
    EXPECT_EQ(found[1].id, "Asia/Tokyo");
}

// A file's unknown zone: the system's zone, told once, however often the
// clock looks again; a different unknown zone is told again.
TEST(ZoneFallbackTest, TellsOnceForEachZoneItCannotShow)
{
    // One object serves all the steps, so the order of the rows matters. Mars/Base is told at step
    // 2 and stays silent at step 5, although a known zone came between: showing that one does not
    // clear the memory. The last row asks for the system's zone by an empty name, so there is
    // nothing to tell even with known false.
    ZoneFallback fallback;
    const struct
    {
        const char* stored;
        bool known;
        bool system;
        bool tell;
    } steps[] = {
        {"", true, true, false},
        {"Asia/Tokyo", true, false, false},
        {"Mars/Base", false, true, true},
        {"Mars/Base", false, true, false},
        {"Asia/Tokyo", true, false, false},
        {"Mars/Base", false, true, false},
        {"Moon/Base", false, true, true},
        {"", false, true, false},
    };
    int step = 0;
    for (const auto& s : steps)
    {
        const ZoneFallback::Outcome outcome = fallback.Check(s.stored, s.known);
        EXPECT_EQ(outcome.system, s.system) << "step " << step;
        EXPECT_EQ(outcome.tell, s.tell) << "step " << step;
        ++step;
    }
}
}  // namespace
