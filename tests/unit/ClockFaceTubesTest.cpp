#include "display/logic/ClockFaceTubes.h"

#include "common/logic/ClockSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The 45 x 64 tubes and 20 x 64 lamps at 305 pixels.
TubeLayout At305()
{
    return ClockFaceTubes::Layout(305, 45, 20, 64);
}

// Both rows as text, ':' for a colon: "hh:mm:ss dd:dd:dd".
std::string Shown(const std::vector<TubeCell>& cells)
{
    std::string s;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        if (i == ClockFaceTubes::kCellsPerRow)
            s += ' ';
        s += cells[i].glyph == ClockFaceTubes::COLON ? ':' : char('0' + cells[i].glyph);
    }
    return s;
}
}  // namespace

TEST(ClockFaceTubes, CellsOfBothRowsAt305)
{
    const auto cells = ClockFaceTubes::Cells({9, 5, 7, 3, 4, 2026}, DATE_DMY, At305());
    ASSERT_EQ(16u, cells.size());
    const int xs[8] = {0, 44, 88, 108, 152, 196, 216, 260};
    for (int i = 0; i < 16; ++i)
    {
        const bool colon = i % 8 == 2 || i % 8 == 5;
        EXPECT_EQ(xs[i % 8], cells[i].x) << i;
        EXPECT_EQ(i < 8 ? 0 : 63, cells[i].y) << i;
        EXPECT_EQ(colon ? 21 : 45, cells[i].width) << i;
        EXPECT_EQ(64, cells[i].height) << i;
    }
    EXPECT_EQ(305, cells[7].x + cells[7].width) << "the time row ends at the buffer's edge";
}

TEST(ClockFaceTubes, WhatTheTubesShow)
{
    const struct
    {
        ClockFaceTubes::Moment moment;
        DateFormat dateFormat;
        const char* shown;
    } cases[] = {
        {{9, 5, 7, 3, 4, 2026}, DATE_DMY, "09:05:07 03:04:26"},
        {{9, 5, 7, 3, 4, 2026}, DATE_MDY, "09:05:07 04:03:26"},
        {{9, 5, 7, 3, 4, 2026}, DATE_YMD, "09:05:07 26:04:03"},
        {{9, 5, 7, 3, 4, 2026}, static_cast<DateFormat>(7), "09:05:07 03:04:26"},
        {{0, 0, 0, 1, 1, 2000}, DATE_DMY, "00:00:00 01:01:00"},
        {{23, 59, 59, 31, 12, 2099}, DATE_YMD, "23:59:59 99:12:31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, Shown(ClockFaceTubes::Cells(c.moment, c.dateFormat, At305())));
}

// Which tubes a change of reading redraws.
TEST(ClockFaceTubes, OnlyChangedTubesAreDrawnAgain)
{
    using M = ClockFaceTubes::Moment;
    const struct
    {
        const char* what;
        M before;
        DateFormat formatBefore;
        M after;
        DateFormat formatAfter;
        std::vector<size_t> drawn;
    } cases[] = {
        {"a second", {9, 5, 7, 3, 4, 2026}, DATE_DMY, {9, 5, 8, 3, 4, 2026}, DATE_DMY, {7}},
        {"ten seconds", {9, 5, 9, 3, 4, 2026}, DATE_DMY, {9, 5, 10, 3, 4, 2026}, DATE_DMY, {6, 7}},
        {"a minute", {9, 5, 59, 3, 4, 2026}, DATE_DMY, {9, 6, 0, 3, 4, 2026}, DATE_DMY, {4, 6, 7}},
        {"an hour", {9, 59, 59, 3, 4, 2026}, DATE_DMY, {10, 0, 0, 3, 4, 2026}, DATE_DMY,
         {0, 1, 3, 4, 6, 7}},
        {"midnight, new year", {23, 59, 59, 31, 12, 2026}, DATE_DMY, {0, 0, 0, 1, 1, 2027}, DATE_DMY,
         {0, 1, 3, 4, 6, 7, 8, 11, 12, 15}},
        {"date order", {9, 5, 7, 3, 4, 2026}, DATE_DMY, {9, 5, 7, 3, 4, 2026}, DATE_YMD,
         {8, 9, 14, 15}},
        {"nothing", {9, 5, 7, 3, 4, 2026}, DATE_DMY, {9, 5, 7, 3, 4, 2026}, DATE_DMY, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.drawn, TubeCells::ToDraw(ClockFaceTubes::Cells(c.before, c.formatBefore, At305()),
                                             ClockFaceTubes::Cells(c.after, c.formatAfter, At305())))
            << c.what;
}

TEST(ClockFaceTubes, ANewLayoutOrNothingDrawnRedrawsEveryTube)
{
    const ClockFaceTubes::Moment m{9, 5, 7, 3, 4, 2026};
    const auto at305 = ClockFaceTubes::Cells(m, DATE_DMY, At305());
    const auto at320 = ClockFaceTubes::Cells(m, DATE_DMY, ClockFaceTubes::Layout(320, 45, 20, 64));
    EXPECT_EQ(16u, TubeCells::ToDraw(at305, at320).size()) << "resized";
    EXPECT_FALSE(TubeCells::SameLayout(at305, at320));
    EXPECT_EQ(16u, TubeCells::ToDraw({}, at305).size()) << "nothing drawn yet";
}
