#include "display/logic/TubeLayout.h"

#include <gtest/gtest.h>

TEST(TubeLayout, RoundsHalvesUp)
{
    const struct
    {
        double v;
        int expected;
    } cases[] = {
        {0.0, 0}, {0.49, 0}, {0.5, 1}, {1.5, 2}, {2.5, 3}, {62.97, 63}, {-0.5, 0}, {-1.5, -1}, {-1.6, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, TubeLayout::RoundHalfUp(c.v)) << c.v;
}

// Images 45 x 64 and 20 x 64: a clock row is 310 image pixels wide.
TEST(TubeLayout, ClockRowFollowsBufferWidth)
{
    const struct
    {
        int width;
        int digitAdvance;
        int separatorAdvance;
        int rowHeight;
    } cases[] = {
        {305, 44, 20, 63},   // 305/310 of the images
        {310, 45, 20, 64},   // images at their own size
        {1200, 174, 77, 248},
        {0, 0, 0, 0},
        {-5, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const TubeLayout l = TubeLayout::ForClock(c.width, 45, 20, 64);
        EXPECT_EQ(c.digitAdvance, l.digitAdvance) << c.width;
        EXPECT_EQ(c.separatorAdvance, l.separatorAdvance) << c.width;
        EXPECT_EQ(c.rowHeight, l.rowHeight) << c.width;
    }
}

TEST(TubeLayout, CellsOverlapByOnePixelAndEndAtTheBufferEdge)
{
    const TubeLayout l = TubeLayout::ForClock(305, 45, 20, 64);
    EXPECT_EQ(45, l.DigitCellWidth());
    EXPECT_EQ(21, l.SeparatorCellWidth());
    EXPECT_EQ(64, l.CellHeight());
    // Last cell: x = 5 digit advances + 2 separator advances, one digit cell wide.
    EXPECT_EQ(305, 5 * l.digitAdvance + 2 * l.separatorAdvance + l.DigitCellWidth());
}

// Eight tubes and three separators, as a stopwatch row lays them out.
TEST(TubeLayout, StopwatchRowOfEightTubes)
{
    const TubeLayout l = TubeLayout::ForRow(236, 8, 3, 45, 20, 64);
    // 236 / 420 of the images: 25.28, 11.24 and 35.96.
    EXPECT_EQ(25, l.digitAdvance);
    EXPECT_EQ(11, l.separatorAdvance);
    EXPECT_EQ(36, l.rowHeight);
    EXPECT_EQ(0, TubeLayout::ForRow(236, 0, 0, 45, 20, 64).rowHeight);  // nothing to lay out
}

TEST(TubeLayout, HeightFitsToOneOrTwoRows)
{
    const struct
    {
        int w, h;
        int rows, clientHeight;
    } cases[] = {
        {305, 62, 1, 63},
        {305, 78, 1, 63},    // just under 1.25 rows
        {305, 79, 2, 126},   // at 1.25 rows
        {305, 126, 2, 126},
        {305, 600, 2, 126},  // never more than two
        {305, 1, 1, 63},     // never fewer than one
        {310, 80, 2, 128},
        {1200, 300, 1, 248},
        {1200, 320, 2, 496},
    };
    for (const auto& c : cases)
    {
        const TubeLayout::Fit fit = TubeLayout::FitClockRows(c.w, c.h, 45, 20, 64);
        EXPECT_EQ(c.rows, fit.rows) << c.w << "x" << c.h;
        EXPECT_EQ(c.clientHeight, fit.clientHeight) << c.w << "x" << c.h;
    }
}

TEST(TubeLayout, EmptyBufferOrImagesLeaveTheHeightAlone)
{
    EXPECT_EQ(0, TubeLayout::FitClockRows(0, 62, 45, 20, 64).rows);
    EXPECT_EQ(0, TubeLayout::FitClockRows(305, 62, 0, 0, 64).rows);
    EXPECT_EQ(0, TubeLayout::FitClockRows(305, 62, 45, 20, 0).rows);
}
