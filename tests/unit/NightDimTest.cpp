#include "display/logic/NightDim.h"

#include <gtest/gtest.h>

namespace
{
int At(int hour, int minute, int second = 0)
{
    return (hour * 60 + minute) * 60 + second;
}

TEST(NightDim, TimesReadAndWriteAsTheFileKeepsThem)
{
    EXPECT_EQ(22 * 60, NightDim::ParseTime("22:00"));
    EXPECT_EQ(7 * 60 + 5, NightDim::ParseTime("07:05"));
    EXPECT_EQ(0, NightDim::ParseTime("00:00"));
    for (const char* bad : {"", "7:00", "24:00", "12:60", "12-00", "ab:cd", "12:00 ", "-1:00"})
        EXPECT_FALSE(NightDim::ParseTime(bad)) << bad;
    EXPECT_EQ("07:05", NightDim::FormatTime(7 * 60 + 5));
    EXPECT_EQ("23:59", NightDim::FormatTime(23 * 60 + 59));
}

TEST(NightDim, DimInsideTheNightAcrossMidnightAndBackOverAMinute)
{
    const int from = 22 * 60;
    const int to = 7 * 60;
    const struct
    {
        int second;
        int level;
    } cases[] = {
        {At(21, 59, 59), 100},
        {At(22, 0), NightDim::kDimmed},
        {At(23, 59, 59), NightDim::kDimmed},
        {At(0, 0), NightDim::kDimmed},
        {At(6, 59, 59), NightDim::kDimmed},
        {At(7, 0), NightDim::kDimmed},       // the minute back starts dim
        {At(7, 0, 30), 75},                  // halfway back
        {At(7, 0, 59), 99},
        {At(7, 1), 100},
        {At(12, 0), 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.level, NightDim::Level(from, to, c.second)) << c.second;
}

TEST(NightDim, ANightWithinOneDayAndNoNightAtAll)
{
    // 01:00 to 05:00, as someone up late might set it.
    EXPECT_EQ(100, NightDim::Level(60, 300, At(0, 59, 59)));
    EXPECT_EQ(NightDim::kDimmed, NightDim::Level(60, 300, At(3, 0)));
    EXPECT_EQ(100, NightDim::Level(60, 300, At(23, 0)));
    // Alike: never dim.
    EXPECT_EQ(100, NightDim::Level(600, 600, At(10, 0)));
}

// On the wall clock of the zone: a spring night skips from 01:59:59 to
// 03:00:00, so a night from 02:30 has begun though its start never showed;
// an autumn night shows 02:00 to 03:00 twice, dim both times alike.
TEST(NightDim, SummerTimeChangesAreWallClockTimesLikeAnyOther)
{
    const int from = 2 * 60 + 30;
    const int to = 5 * 60;
    EXPECT_EQ(100, NightDim::Level(from, to, At(1, 59, 59)));
    EXPECT_EQ(NightDim::kDimmed, NightDim::Level(from, to, At(3, 0)));
    EXPECT_EQ(NightDim::kDimmed, NightDim::Level(from, to, At(2, 45)));
    EXPECT_EQ(100, NightDim::Level(from, to, At(2, 29, 59)));
}
}  // namespace
