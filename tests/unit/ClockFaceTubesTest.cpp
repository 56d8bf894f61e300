/*
 * Checks how a time and date become two rows of clock tubes: which glyph each cell holds, where it
 * stands, and which cells need drawing again after a change. The tests follow the path the values
 * take: Layout turns a width and picture sizes into a TubeLayout, Cells fills it for a moment, and
 * TubeCells::ToDraw compares two lists of cells. The same Shape has to go to Layout, Cells and
 * TimeCells, because it decides how many cells the time row has and so where the date row begins.
 */
#include "display/logic/ClockFaceTubes.h"

#include "common/logic/ClockSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The 45 x 64 tubes and 20 x 64 lamps at 305 pixels.
TubeLayout At305()
{
    return ClockFaceTubes::Layout(305, 45, 20, 64);
}

using Shape = ClockFaceTubes::Shape;
// The first flag is the twelve-hour clock, the second the seconds. The time row then has 8, 9, 5
// and 6 cells in the order below; the date row has 8 in each case.
const Shape kPlain{false, true};
const Shape kTwelve{true, true};
const Shape kNoSeconds{false, false};
const Shape kTwelveNoSeconds{true, false};

// Both rows as text, ':' for a colon, '_' for a dark tube and the lamp as
// 'P' lit, 'A' dark: "hh:mm:ss dd:dd:dd", "_1:05:00P dd:dd:dd".
std::string Shown(const std::vector<TubeCell>& cells, Shape shape = kPlain)
{
    std::string s;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // The date row follows straight after the time row, so on a 24-hour clock without seconds
        // the space goes before cell 5.
        if (i == static_cast<size_t>(ClockFaceTubes::TimeCells(shape)))
            s += ' ';
        switch (cells[i].glyph)
        {
            case ClockFaceTubes::COLON: s += ':'; break;
            case ClockFaceTubes::DARK: s += '_'; break;
            case ClockFaceTubes::PM_LIT: s += 'P'; break;
            case ClockFaceTubes::PM_DARK: s += 'A'; break;
            default: s += char('0' + cells[i].glyph);
        }
    }
    return s;
}
}  // namespace

TEST(ClockFaceTubes, CellsOfBothRowsAt305)
{
    const auto cells = ClockFaceTubes::Cells({9, 5, 7, 3, 4, 2026}, DATE_DMY, At305());
    ASSERT_EQ(16u, cells.size());
    // Digits advance by 44 and colons by 20: 0, 44, 88, then 108 after the colon. Each cell is a
    // pixel wider than its advance, so neighbours share a column and the last tube ends at 260 +
    // 45 = 305.
    const int xs[8] = {0, 44, 88, 108, 152, 196, 216, 260};
    for (int i = 0; i < 16; ++i)
    {
        const bool colon = i % 8 == 2 || i % 8 == 5;
        EXPECT_EQ(xs[i % 8], cells[i].x) << i;
        // Rows are 63 apart but 64 high, so they share a line of pixels too.
        EXPECT_EQ(i < 8 ? 0 : 63, cells[i].y) << i;
        EXPECT_EQ(colon ? 21 : 45, cells[i].width) << i;
        EXPECT_EQ(64, cells[i].height) << i;
    }
    EXPECT_EQ(305, cells[7].x + cells[7].width) << "the time row ends at the buffer's edge";
}

TEST(ClockFaceTubes, WhatTheTubesShow)
{
    // The year shows only its last two digits, so 2000 reads 00. A date format out of range, 7
    // here, falls back to day first.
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
    // Indices count through both rows: 0 to 7 are the time and 8 to 15 the date, with colons at 2,
    // 5, 10 and 13. At new year 31:12:26 becomes 01:01:27, where the day's 1 and the year's 2
    // stay, so 9 and 14 are not in the list.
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
    // The glyphs are the same in both lists; the new places and sizes are enough to redraw all 16.
    EXPECT_EQ(16u, TubeCells::ToDraw(at305, at320).size()) << "resized";
    EXPECT_FALSE(TubeCells::SameLayout(at305, at320));
    EXPECT_EQ(16u, TubeCells::ToDraw({}, at305).size()) << "nothing drawn yet";
}

TEST(ClockFaceTubes, TwelveHourClockAroundNoonAndMidnight)
{
    // Hours 0 and 12 both read 12 and only the lamp tells them apart; 13 reads 1 with the tens
    // tube dark rather than 0.
    const struct
    {
        int hour, minute;
        const char* withSeconds;
        const char* withoutSeconds;
    } cases[] = {
        {0, 0, "12:00:07A", "12:00A"},   {0, 59, "12:59:07A", "12:59A"},
        {1, 5, "_1:05:07A", "_1:05A"},   {9, 30, "_9:30:07A", "_9:30A"},
        {10, 0, "10:00:07A", "10:00A"},  {11, 59, "11:59:07A", "11:59A"},
        {12, 0, "12:00:07P", "12:00P"},  {12, 59, "12:59:07P", "12:59P"},
        {13, 0, "_1:00:07P", "_1:00P"},  {21, 45, "_9:45:07P", "_9:45P"},
        {22, 1, "10:01:07P", "10:01P"},  {23, 59, "11:59:07P", "11:59P"},
    };
    for (const auto& c : cases)
    {
        const ClockFaceTubes::Moment m{c.hour, c.minute, 7, 3, 4, 2026};
        const auto with = ClockFaceTubes::Layout(305, 45, 20, 64, kTwelve);
        const auto without = ClockFaceTubes::Layout(305, 45, 20, 64, kTwelveNoSeconds);
        EXPECT_EQ(std::string(c.withSeconds) + " 03:04:26",
                  Shown(ClockFaceTubes::Cells(m, DATE_DMY, with, kTwelve), kTwelve))
            << c.hour << ":" << c.minute;
        EXPECT_EQ(std::string(c.withoutSeconds) + " 03:04:26",
                  Shown(ClockFaceTubes::Cells(m, DATE_DMY, without, kTwelveNoSeconds),
                        kTwelveNoSeconds))
            << c.hour << ":" << c.minute;
        // The 24-hour clock without seconds, for the same moments.
        const auto plain = ClockFaceTubes::Layout(305, 45, 20, 64, kNoSeconds);
        char hhmm[8];
        std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", c.hour, c.minute);
        EXPECT_EQ(std::string(hhmm) + " 03:04:26",
                  Shown(ClockFaceTubes::Cells(m, DATE_DMY, plain, kNoSeconds), kNoSeconds));
    }
}

// Where the tubes stand for each reading of the time row: the time row with
// seconds starts at the left edge, above the date's tubes; without seconds it
// is centred; the lamp ends the time row.
TEST(ClockFaceTubes, EveryTimeRowFitsItsWidthAndKeepsTheDateRowWhole)
{
    // At 13:05 the twelve-hour shapes have a dark tens tube and a lit lamp, and both still have to
    // take up their cells.
    const ClockFaceTubes::Moment m{13, 5, 7, 3, 4, 2026};
    // Steps of 7 pixels, from 305 up to 2398, bring out many different roundings of the advances.
    for (const Shape shape : {kPlain, kTwelve, kNoSeconds, kTwelveNoSeconds})
        for (int width = 305; width <= 2400; width += 7)
        {
            SCOPED_TRACE(std::to_string(width) + (shape.twelveHour ? " 12h" : " 24h") +
                         (shape.seconds ? " seconds" : ""));
            const TubeLayout l = ClockFaceTubes::Layout(width, 45, 20, 64, shape);
            const auto cells = ClockFaceTubes::Cells(m, DATE_DMY, l, shape);
            const size_t time = ClockFaceTubes::TimeCells(shape);
            ASSERT_EQ(time + 8, cells.size());
            // Each row a line of cells, one pixel of overlap apart, and no
            // wider than the buffer but for that pixel and the advances'
            // rounding, half a pixel each at most, as the plain face has it.
            for (size_t i = 0; i < cells.size(); ++i)
            {
                EXPECT_EQ(i < time ? 0 : l.rowHeight, cells[i].y) << i;
                EXPECT_EQ(l.CellHeight(), cells[i].height) << i;
                // The last cell of the time row is left out, as the next one begins the date row.
                if (i + 1 != time && i + 1 < cells.size())
                {
                    EXPECT_EQ(cells[i].x + cells[i].width - 1, cells[i + 1].x) << i;
                }
                EXPECT_LE(cells[i].x + cells[i].width, width + 1 + 9 / 2) << i;
            }
            EXPECT_EQ(0, cells[time].x) << "the date row starts at the left";
            const int left = cells[0].x;
            // Centred over the date row, whatever rounding made of its width.
            const int right = cells.back().x + cells.back().width -
                              (cells[time - 1].x + cells[time - 1].width);
            if (shape.seconds)
            {
                EXPECT_EQ(0, left);
                for (size_t i = 0; i < 8; ++i)
                    EXPECT_EQ(cells[i].x, cells[time + i].x) << "under the time's tube " << i;
            }
            else
            {
                EXPECT_GT(left, 0);
                EXPECT_LE(std::abs(left - right), 1) << left << " left, " << right << " right";
            }
            // The row's height is what the window snaps to.
            EXPECT_EQ(2 * l.rowHeight,
                      ClockFaceTubes::FitRows(width, 2 * l.rowHeight, 45, 20, 64, shape).clientHeight);
        }
}

TEST(ClockFaceTubes, TheLampNarrowsTheRowsOfATwelveHourClockWithSeconds)
{
    // 305 / 330 of the pictures: tubes 42 apart, rows 59 high rather than 63.
    const TubeLayout l = ClockFaceTubes::Layout(305, 45, 20, 64, kTwelve);
    // Six tubes of 45 and three narrow cells of 20 make the 330, so 45 x 305 / 330 = 41.6 rounds
    // to 42 and 64 x 305 / 330 = 59.15 to 59.
    EXPECT_EQ(42, l.digitAdvance);
    EXPECT_EQ(59, l.rowHeight);
    const auto cells = ClockFaceTubes::Cells({15, 5, 7, 3, 4, 2026}, DATE_DMY, l, kTwelve);
    EXPECT_EQ(ClockFaceTubes::PM_LIT, cells[8].glyph);
    EXPECT_EQ(l.SeparatorCellWidth(), cells[8].width);
    // The height asked for goes to whole rows of 59: 62 is nearest to one row, while 90 is past
    // one and a half (88.5) and gives two.
    EXPECT_EQ(59, ClockFaceTubes::FitRows(305, 62, 45, 20, 64, kTwelve).clientHeight);
    EXPECT_EQ(118, ClockFaceTubes::FitRows(305, 90, 45, 20, 64, kTwelve).clientHeight);
    // Without seconds the date row is the widest: the rows stay as they were.
    EXPECT_EQ(ClockFaceTubes::Layout(305, 45, 20, 64).rowHeight,
              ClockFaceTubes::Layout(305, 45, 20, 64, kTwelveNoSeconds).rowHeight);
}

// A minute's change redraws only its tubes; the lamp changes at noon.
TEST(ClockFaceTubes, OnlyChangedTubesOfATwelveHourClockAreDrawnAgain)
{
    const TubeLayout l = ClockFaceTubes::Layout(305, 45, 20, 64, kTwelveNoSeconds);
    // Both readings share one layout, so only a changed glyph can call for drawing.
    const auto cells = [&](int hour, int minute) {
        return ClockFaceTubes::Cells({hour, minute, 0, 3, 4, 2026}, DATE_DMY, l, kTwelveNoSeconds);
    };
    EXPECT_EQ((std::vector<size_t>{4}), TubeCells::ToDraw(cells(9, 5), cells(9, 6)));
    // Cell 5 is the lamp in this shape. From 11:59 to 12:00 the leading 1 stays and the lamp
    // lights; from 12:59 to 1:00 the tens tube goes dark and the lamp stays lit.
    EXPECT_EQ((std::vector<size_t>{1, 3, 4, 5}), TubeCells::ToDraw(cells(11, 59), cells(12, 0)));
    EXPECT_EQ((std::vector<size_t>{0, 1, 3, 4}), TubeCells::ToDraw(cells(12, 59), cells(13, 0)));
    // The list grows from 14 cells to 17, and all of the new ones count as changed, even those
    // with the same digit.
    EXPECT_EQ(17u, TubeCells::ToDraw(cells(9, 5), ClockFaceTubes::Cells({9, 5, 0, 3, 4, 2026},
                                                                         DATE_DMY, l, kTwelve))
                       .size())
        << "seconds shown again: every tube";
}
