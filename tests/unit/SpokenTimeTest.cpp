#include "app/logic/SpokenTime.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(SpokenTime, MinuteFormatDropsTheSecondsOfEveryLocalesTimeFormat)
{
    const struct
    {
        const char* timeFormat;
        const char* expected;
    } cases[] = {
        {"%H:%M:%S", "%H:%M"},              // C, French, Spanish
        {"%T", "%H:%M"},                    // German, British English
        {"%r", "%I:%M %p"},                 // American English
        {"%I:%M:%S %p", "%I:%M %p"},
        {"%H.%M.%S", "%H.%M"},              // Finnish
        {"%H時%M分%S秒", "%H時%M分"},       // Japanese: the unit goes with the number
        {"%p %I時%M分%S秒", "%p %I時%M分"},  // Japanese, twelve hours
        {"%S:%M:%H", "%M:%H"},              // seconds first, nothing before them
        {"%H:%M", "%H:%M"},                 // already to the minute
        {"%R", "%H:%M"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SpokenTime::MinuteFormat(c.timeFormat)) << c.timeFormat;
}

TEST(SpokenTime, TextSaysTheTimeToTheMinuteAndTheDateInThePattern)
{
    ASSERT_NE(nullptr, std::setlocale(LC_TIME, "C"));
    std::tm moment = {};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 15;
    moment.tm_wday = 2;
    moment.tm_hour = 14;
    moment.tm_min = 5;
    moment.tm_sec = 59;  // never said, never rounded up
    EXPECT_EQ("14:05, Tuesday 15 December 2026",
              SpokenTime::Text(moment, "%H:%M:%S", "%A %-d %B %Y", "{time}, {date}"));
    EXPECT_EQ("Tuesday 15 December 2026 02:05 PM",
              SpokenTime::Text(moment, "%r", "%A %-d %B %Y", "{date} {time}"));
    // A pattern without the date, or a date format that gives nothing.
    EXPECT_EQ("at 14:05", SpokenTime::Text(moment, "%T", "%A", "at {time}"));
    EXPECT_EQ("14:05, ", SpokenTime::Text(moment, "%T", "", "{time}, {date}"));
    moment.tm_mday = 5;
    moment.tm_wday = 6;
    EXPECT_EQ("14:05, Saturday 5 December 2026",
              SpokenTime::Text(moment, "%T", "%A %-d %B %Y", "{time}, {date}"));
    // Unpadded numbers written out alike by every C library; "%%" stays.
    EXPECT_EQ("at 2:05 on 12/5 %-d", SpokenTime::Text(moment, "%-I:%M", "%-m/%-d %%-d", "at {time} on {date}"));
}

TEST(SpokenTime, ATwelveHourClockIsSaidInTheLocalesTwelveHourFormWhereItHasOne)
{
    const struct
    {
        bool twelveHour;
        const char* usual;
        const char* twelve;
        const char* am;
        const char* pm;
        const char* said;
    } cases[] = {
        {true, "%r", "%I:%M:%S %p", "AM", "PM", "%I:%M:%S %p"},
        {true, "%H時%M分%S秒", "%p%I時%M分%S秒", "午前", "午後", "%p%I時%M分%S秒"},
        // No words for morning and afternoon, or no 12-hour form: the usual.
        {true, "%T", "", "", "", "%T"},
        {true, "%T", "%I:%M:%S %p", "", "", "%T"},
        {true, "%T", "", "AM", "PM", "%T"},
        // A 24-hour clock keeps the locale's usual form.
        {false, "%r", "%I:%M:%S %p", "AM", "PM", "%r"},
        {false, "%T", "%I:%M:%S %p", "AM", "PM", "%T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.said, SpokenTime::ClockTimeFormat(c.twelveHour, c.usual, c.twelve, c.am, c.pm))
            << c.usual << " / " << c.twelve;
    std::tm afternoon = {};
    afternoon.tm_hour = 15;
    afternoon.tm_min = 4;
    afternoon.tm_sec = 9;
    EXPECT_EQ("03:04 PM", SpokenTime::Text(afternoon, "%I:%M:%S %p", "", "{time}"));
}
