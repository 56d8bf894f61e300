/*
 * Checks how alarm lines are parsed, when alarms ring, and when the hourly chime is due, all with
 * times passed in rather than read from the system clock. The fixture fixes the time zone to
 * Berlin so that local times, including both changes of summer time, give the same results on
 * every machine. A schedule starts at a given moment, and each Check covers the time since the one
 * before, so a long sleep is played simply by a large jump between two calls. The order of calls
 * on one schedule or chime is therefore part of what is tested.
 */
#include "alarms/logic/AlarmEntry.h"
#include "alarms/logic/AlarmSchedule.h"
#include "alarms/logic/HourlyChime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Runs a test in one time zone and puts back the one there was.
class InZone : public ::testing::Test
{
protected:
    // The zone belongs to the whole process. tzset() makes the C library take up the new TZ now,
    // as localtime_r is not bound to do so itself.
    void UseZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Unset and set are told apart so that TearDown restores exactly what was there. The text
        // is copied because a later setenv may invalidate the pointer from getenv.
        m_had = tz != nullptr;
        m_old = tz ? tz : "";
        UseZone("Europe/Berlin");
    }
    void TearDown() override
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // A local time in the zone in use; the first of two in the autumn.
    static time_t Local(int year, int month, int day, int hour, int minute, int second = 0)
    {
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // Leaves it to mktime to find out whether summer time applies. With a fixed 0, summer
        // dates would come out an hour off.
        t.tm_isdst = -1;
        return mktime(&t);
    }

    // Without days the alarm is a one-time one. Days are bits from Monday upwards: bit 0 is
    // Monday, bit 4 Friday and bit 6 Sunday. The alarm is left switched on, as by default.
    static AlarmEntry Alarm(int hour, int minute, unsigned days = 0, const char* name = "")
    {
        AlarmEntry a;
        a.hour = hour;
        a.minute = minute;
        a.days = days;
        a.name = name;
        return a;
    }

    // Every ring found by checking once a minute from `from` to `to`.
    static std::vector<time_t> RingsStepping(AlarmSchedule& schedule, time_t from, time_t to)
    {
        std::vector<time_t> rang;
        // Steps are 60 real seconds and include both ends. Over a change of summer time the local
        // clock jumps while the steps stay even: midnight to 05:00 takes 241 checks on the day in
        // March and 361 on the day in October.
        for (time_t now = from; now <= to; now += 60)
            for (const AlarmSchedule::Ring& r : schedule.Check(now).ring)
                rang.push_back(r.at);
        return rang;
    }

private:
    bool m_had = false;
    std::string m_old;
};

using AlarmEntryTest = InZone;
using AlarmScheduleTest = InZone;
using HourlyChimeTest = InZone;

// A good line must come back from Format unchanged to the byte, including double and trailing
// spaces in the name. The refused lines show how strict the form is: two-digit hours, exact day
// names, no day twice or left out, and on or off always present.
TEST(AlarmEntryLine, ReadsWhatItWritesAndRefusesTheRest)
{
    struct Case
    {
        const char* line;
        bool good;
    } cases[] = {
        {"07:30 once on", true},
        {"07:30 Mon,Tue,Wed,Thu,Fri off Work days", true},
        {"00:00 Sun on  two  spaces kept ", true},
        {"23:59 Mon,Tue,Wed,Thu,Fri,Sat,Sun on Tee: grün, 茶", true},
        {"24:00 once on", false},
        {"07:60 once on", false},
        {"7:30 once on", false},
        {"07:30", false},
        {"07:30 once", false},
        {"07:30 once maybe", false},
        {"07:30 Mon,,Tue on", false},
        {"07:30 Mon, on", false},
        {"07:30 Mon,Mon on", false},
        {"07:30 Funday on", false},
        {"07:30 mon on", false},
        {"07-30 once on", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        const std::optional<AlarmEntry> entry = AlarmEntry::Parse(c.line);
        // Stops the test on a mismatch, so the optional is never looked into for a line that
        // should have been refused.
        ASSERT_EQ(entry.has_value(), c.good) << c.line;
        if (entry)
        {
            EXPECT_EQ(entry->Format(), c.line);
        }
    }
    const AlarmEntry parsed = *AlarmEntry::Parse("06:05 Sat,Sun off Weekend");
    EXPECT_EQ(parsed.hour, 6);
    EXPECT_EQ(parsed.minute, 5);
    // Saturday is bit 5 and Sunday bit 6: 0x20 + 0x40 = 0x60.
    EXPECT_EQ(parsed.days, 0x60u);
    EXPECT_FALSE(parsed.enabled);
    EXPECT_EQ(parsed.name, "Weekend");
}

// 16 December 2026 is a Wednesday; in Berlin summer time starts on
// 29 March 2026 (02:00 becomes 03:00) and ends on 25 October (03:00
// becomes 02:00).
TEST_F(AlarmScheduleTest, RingsAtItsLocalTimeOnTheRightDays)
{
    // The next time is strictly later than the one asked from: 09:00 asked at 09:00 gives the next
    // day. 18 December is a Friday, so a weekday alarm goes on to Monday the 21st; bit 4 finds
    // Friday, 1 January 2027. On 29 March 02:30 does not exist and becomes 03:30, an hour and a
    // half after 01:00 on the clock but only half an hour in real time.
    struct Case
    {
        const char* what;
        AlarmEntry alarm;
        time_t after;
        time_t next;
    } cases[] = {
        {"later today", Alarm(18, 0), Local(2026, 12, 16, 9, 0), Local(2026, 12, 16, 18, 0)},
        {"over midnight", Alarm(0, 5), Local(2026, 12, 16, 23, 59), Local(2026, 12, 17, 0, 5)},
        {"its own minute is past", Alarm(9, 0), Local(2026, 12, 16, 9, 0), Local(2026, 12, 17, 9, 0)},
        {"weekdays skip the weekend", Alarm(7, 0, AlarmEntry::kWeekdays),
         Local(2026, 12, 18, 8, 0), Local(2026, 12, 21, 7, 0)},
        {"Sunday only", Alarm(7, 0, 1u << 6), Local(2026, 12, 16, 8, 0), Local(2026, 12, 20, 7, 0)},
        {"over the new year", Alarm(0, 0, 1u << 4), Local(2026, 12, 31, 12, 0), Local(2027, 1, 1, 0, 0)},
        {"the day summer time starts", Alarm(9, 0), Local(2026, 3, 28, 9, 0), Local(2026, 3, 29, 9, 0)},
        {"a skipped time comes after the change", Alarm(2, 30), Local(2026, 3, 29, 1, 0),
         Local(2026, 3, 29, 3, 30)},
        {"the day summer time ends", Alarm(9, 0), Local(2026, 10, 24, 9, 0), Local(2026, 10, 25, 9, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmSchedule::NextTime(c.alarm, c.after), c.next) << c.what;
    // A day of 23 and one of 25 hours.
    EXPECT_EQ(Local(2026, 3, 29, 9, 0) - Local(2026, 3, 28, 9, 0), 23 * 3600);
    // Also shows that the Berlin rules are really in effect; without them both days would have 24
    // hours and the cases above would prove little.
    EXPECT_EQ(Local(2026, 10, 25, 9, 0) - Local(2026, 10, 24, 9, 0), 25 * 3600);
}

// In March 02:30 is skipped and the alarm must still ring, at 03:30. In October 02:30 comes twice
// and the alarm must ring for only one of them.
TEST_F(AlarmScheduleTest, RingsOnceOverEitherChangeOfSummerTime)
{
    for (const int month : {3, 10})
    {
        const int day = month == 3 ? 29 : 25;
        AlarmSchedule schedule(Local(2026, month, day, 0, 0));
        schedule.SetAlarms({Alarm(2, 30, AlarmEntry::kEveryDay)});
        const std::vector<time_t> rang =
            RingsStepping(schedule, Local(2026, month, day, 0, 0), Local(2026, month, day, 5, 0));
        // Has to be fatal, because rang[0] is read next.
        ASSERT_EQ(rang.size(), 1u) << "month " << month;
        tm local{};
        localtime_r(&rang[0], &local);
        EXPECT_EQ(local.tm_min, 30);
        EXPECT_EQ(local.tm_hour, month == 3 ? 3 : 2);
    }
}

// Each case makes a schedule at the moment of falling asleep and checks it once on waking. Up to
// 14 minutes late the alarm still rings, marked as missed if it is not on time; from 15 minutes it
// is only listed. Ring and list exclude each other, and a wake-up before 07:00 gives neither.
TEST_F(AlarmScheduleTest, OnTimeLateOrListedAfterSleep)
{
    struct Case
    {
        const char* what;
        int sleptFromHour, sleptFromMinute, wokeHour, wokeMinute;
        size_t rings;
        bool missed;
        size_t listed;
    } cases[] = {
        {"on time", 6, 59, 7, 0, 1, false, 0},
        {"asleep two minutes", 6, 58, 7, 2, 1, true, 0},
        {"fourteen minutes late", 6, 50, 7, 14, 1, true, 0},
        {"fifteen minutes late", 6, 50, 7, 15, 0, false, 1},
        {"asleep three hours", 5, 0, 8, 0, 0, false, 1},
        {"woke before it", 6, 0, 6, 59, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        AlarmSchedule schedule(Local(2026, 12, 16, c.sleptFromHour, c.sleptFromMinute));
        schedule.SetAlarms({Alarm(7, 0, AlarmEntry::kEveryDay, "Up")});
        const AlarmSchedule::Due due = schedule.Check(Local(2026, 12, 16, c.wokeHour, c.wokeMinute));
        ASSERT_EQ(due.ring.size(), c.rings) << c.what;
        ASSERT_EQ(due.missed.size(), c.listed) << c.what;
        for (const auto& r : due.ring)
        {
            EXPECT_EQ(r.missed, c.missed) << c.what;
            // A late ring carries the time the alarm was set for, not the time of waking.
            EXPECT_EQ(r.at, Local(2026, 12, 16, 7, 0)) << c.what;
            EXPECT_EQ(r.name, "Up");
        }
        EXPECT_FALSE(due.changed) << "an alarm on weekdays stays on";
    }
}

// One check spans Monday noon to Wednesday noon. The daily alarm was due on the 15th and 16th but
// is listed once, with the 16th. The one-time alarm keeps the 15th, its only turn, and Thursday's
// is not due yet. The list follows the order of the alarms, not their times.
TEST_F(AlarmScheduleTest, MissedForDaysIsListedOnceWithItsLatestTime)
{
    AlarmSchedule schedule(Local(2026, 12, 14, 12, 0));
    schedule.SetAlarms({Alarm(7, 0, AlarmEntry::kEveryDay, "Daily"), Alarm(8, 0, 0, "Once"),
                        Alarm(9, 0, 1u << 3, "Thursday")});
    const AlarmSchedule::Due due = schedule.Check(Local(2026, 12, 16, 12, 0));
    EXPECT_TRUE(due.ring.empty());
    ASSERT_EQ(due.missed.size(), 2u);
    EXPECT_EQ(due.missed[0].name, "Daily");
    EXPECT_EQ(due.missed[0].at, Local(2026, 12, 16, 7, 0));
    EXPECT_EQ(due.missed[1].name, "Once");
    EXPECT_EQ(due.missed[1].at, Local(2026, 12, 15, 8, 0));
    // The one-time alarm has had its turn.
    EXPECT_TRUE(due.changed);
    // The schedule changes its own copy of the alarm; the flag in Due tells the caller that the
    // alarms are no longer as they were set.
    EXPECT_FALSE(schedule.Alarms()[1].enabled);
    EXPECT_TRUE(schedule.Alarms()[0].enabled);
}

TEST_F(AlarmScheduleTest, OneTimeAlarmSwitchesOffAndOffAlarmsStaySilent)
{
    AlarmEntry off = Alarm(7, 0, AlarmEntry::kEveryDay, "Off");
    off.enabled = false;
    AlarmSchedule schedule(Local(2026, 12, 16, 6, 0));
    schedule.SetAlarms({Alarm(7, 0, 0, "Once"), off});
    // 07:00 passes on three mornings, the 16th to the 18th, yet only the first may ring.
    const std::vector<time_t> rang =
        RingsStepping(schedule, Local(2026, 12, 16, 6, 0), Local(2026, 12, 18, 8, 0));
    EXPECT_EQ(rang, std::vector<time_t>{Local(2026, 12, 16, 7, 0)});
    EXPECT_FALSE(schedule.NextAfter(Local(2026, 12, 18, 8, 0)));
}

TEST_F(AlarmScheduleTest, SnoozeRingsAgainTenMinutesLater)
{
    AlarmSchedule schedule(Local(2026, 12, 16, 6, 59));
    schedule.SetAlarms({Alarm(7, 0, AlarmEntry::kWeekdays, "Up")});
    AlarmSchedule::Due due = schedule.Check(Local(2026, 12, 16, 7, 0));
    ASSERT_EQ(due.ring.size(), 1u);
    // The ten minutes count from the moment of snoozing, 07:00:20, not from the alarm time. So the
    // check at 07:10:00 is 20 seconds early and the one at 07:11 rings; by 07:30 the snooze is
    // used up.
    schedule.Snooze(due.ring[0], Local(2026, 12, 16, 7, 0, 20));
    const auto next = schedule.NextAfter(Local(2026, 12, 16, 7, 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->at, Local(2026, 12, 16, 7, 10, 20));
    EXPECT_EQ(next->name, "Up");
    EXPECT_TRUE(schedule.Check(Local(2026, 12, 16, 7, 10)).ring.empty());
    due = schedule.Check(Local(2026, 12, 16, 7, 11));
    ASSERT_EQ(due.ring.size(), 1u);
    EXPECT_EQ(due.ring[0].name, "Up");
    EXPECT_TRUE(schedule.Check(Local(2026, 12, 16, 7, 30)).ring.empty());
    // After the snooze, the next day's alarm.
    EXPECT_EQ(schedule.NextAfter(Local(2026, 12, 16, 7, 30))->at, Local(2026, 12, 17, 7, 0));
}

// Covers a small and a large step back on the same schedule. Going back 15 seconds must not repeat
// the ring of 07:00, while going back two hours makes the alarm due again at 07:00.
TEST_F(AlarmScheduleTest, WallClockSetBackRingsNothingTwice)
{
    AlarmSchedule schedule(Local(2026, 12, 16, 6, 59));
    schedule.SetAlarms({Alarm(7, 0, AlarmEntry::kEveryDay)});
    ASSERT_EQ(schedule.Check(Local(2026, 12, 16, 7, 0, 5)).ring.size(), 1u);
    // A small correction back: the alarm's minute passes again, silently.
    EXPECT_TRUE(schedule.Check(Local(2026, 12, 16, 6, 59, 50)).ring.empty());
    EXPECT_TRUE(schedule.Check(Local(2026, 12, 16, 7, 0, 10)).ring.empty());
    // Set back by hours: the alarms count from the new time.
    EXPECT_TRUE(schedule.Check(Local(2026, 12, 16, 5, 0)).ring.empty());
    EXPECT_EQ(schedule.Check(Local(2026, 12, 16, 7, 0)).ring.size(), 1u);
}

// The alarm switched off would be due on Saturday at 08:00, before "Nine", so a schedule that
// forgot to skip it would fail here. "Nine" also stands first in the list but later in the day
// than "Seven", so neither list order nor clock time alone decides.
TEST_F(AlarmScheduleTest, NextIsTheEarliestAlarmSwitchedOn)
{
    AlarmEntry off = Alarm(8, 0, 0, "Off");
    off.enabled = false;
    // The starting moment plays no part here, as NextAfter is given its own time and Check is not
    // called.
    AlarmSchedule schedule(0);
    schedule.SetAlarms({Alarm(9, 0, 0, "Nine"), off, Alarm(7, 0, AlarmEntry::kWeekdays, "Seven")});
    // Friday evening: the weekday alarm waits for Monday, the other rings on Saturday.
    const auto next = schedule.NextAfter(Local(2026, 12, 18, 20, 0));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name, "Nine");
    EXPECT_EQ(next->at, Local(2026, 12, 19, 9, 0));
    schedule.SetAlarms({});
    EXPECT_FALSE(schedule.NextAfter(Local(2026, 12, 18, 20, 0)));
}

// A chime is due only within the first minute of an hour, and once for that hour even if the clock
// is set back over it. Waking at 16:23 chimes for neither 15:00 nor 16:00, but 17:00:40 still
// counts as 17:00.
TEST_F(HourlyChimeTest, OncePerFullHourAndNeverForAnHourSlept)
{
    struct Step
    {
        time_t now;
        bool chimes;
        const char* what;
    } steps[] = {
        {Local(2026, 12, 16, 13, 59, 59), false, "59:59"},
        {Local(2026, 12, 16, 14, 0, 0), true, "00:00"},
        {Local(2026, 12, 16, 14, 0, 1), false, "the same hour again"},
        {Local(2026, 12, 16, 13, 59, 58), false, "set back a little"},
        {Local(2026, 12, 16, 14, 0, 0), false, "its hour passed again"},
        {Local(2026, 12, 16, 14, 1, 0), false, "a minute on"},
        {Local(2026, 12, 16, 16, 23, 0), false, "woke after sleeping over 15:00"},
        {Local(2026, 12, 16, 17, 0, 40), true, "a late tick in the hour's minute"},
        {Local(2026, 12, 16, 17, 30, 0), false, "half past"},
    };
    // One object goes through all the steps in turn, so each result depends on the steps before
    // it.
    HourlyChime chime;
    for (const Step& s : steps)
        EXPECT_EQ(chime.Due(s.now), s.chimes) << s.what;
}

// A chime that remembered only the hour's number would take the second 02:00 for the first and
// stay silent. One that counted whole hours of UTC would chime at half past in Kolkata, which is
// five and a half hours ahead.
TEST_F(HourlyChimeTest, FollowsTheLocalHourInEveryZone)
{
    HourlyChime chime;
    // The repeated hour of the autumn change is a new hour.
    const time_t first2am = Local(2026, 10, 25, 2, 0);
    EXPECT_TRUE(chime.Due(first2am));
    EXPECT_TRUE(chime.Due(first2am + 3600));
    // Half an hour off the whole hours of UTC.
    UseZone("Asia/Kolkata");
    const time_t hour = Local(2026, 12, 16, 10, 0);
    // 10:00 there is 04:30 UTC, hence 1800 seconds into a UTC hour; half an hour later the UTC
    // hour is full but the local one is not.
    EXPECT_EQ(hour % 3600, 1800);
    EXPECT_TRUE(chime.Due(hour));
    EXPECT_FALSE(chime.Due(hour + 1800));
}
}  // namespace
