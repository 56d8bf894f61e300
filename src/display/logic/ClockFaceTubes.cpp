/*
 * Lays out a clock face as two rows of tube cells, the time above the date, each row from left to
 * right. A running x is passed by reference through the helpers, which append cells and move it
 * on. The number and places of the cells follow from the layout and shape alone: another moment
 * changes only glyphs, as the dark tens tube and the unlit afternoon lamp keep their cells.
 */
#include "display/logic/ClockFaceTubes.h"

#include "display/logic/DateGroups.h"

#include <algorithm>

namespace
{
// The lamps of the time row: its colons and, on a 12-hour clock, the lamp.
int TimeLamps(ClockFaceTubes::Shape shape)
{
    return (shape.seconds ? 2 : 1) + (shape.twelveHour ? 1 : 0);
}

void AddPair(std::vector<TubeCell>& cells, int tens, int units, int& x, int y,
             const TubeLayout& layout)
{
    cells.push_back({tens, x, y, layout.DigitCellWidth(), layout.CellHeight()});
    x += layout.digitAdvance;
    cells.push_back({units, x, y, layout.DigitCellWidth(), layout.CellHeight()});
    x += layout.digitAdvance;
}

void AddLamp(std::vector<TubeCell>& cells, int glyph, int& x, int y, const TubeLayout& layout)
{
    cells.push_back({glyph, x, y, layout.SeparatorCellWidth(), layout.CellHeight()});
    x += layout.separatorAdvance;
}
}  // namespace

ClockFaceTubes::TwelveHours ClockFaceTubes::TwelveHourOf(int hour)
{
    // The hour is brought into 0 to 23 first, so -1 counts as 23. Hour 0 gives 12 with the lamp
    // off, and 13 gives a dark tens tube, a 1 and the lamp lit.
    const int h = ((hour % 24) + 24) % 24;
    const int twelve = h % 12 == 0 ? 12 : h % 12;
    return {twelve >= 10 ? 1 : DARK, twelve % 10, h >= 12};
}

int ClockFaceTubes::Separators(Shape shape)
{
    // The date row has two colons whatever the time row shows.
    return std::max(2, TimeLamps(shape));
}

int ClockFaceTubes::TimeCells(Shape shape)
{
    return (shape.seconds ? 6 : 4) + TimeLamps(shape);
}

std::vector<TubeCell> ClockFaceTubes::Cells(const Moment& m, DateFormat dateFormat,
                                            const TubeLayout& layout, Shape shape)
{
    std::vector<TubeCell> cells;
    cells.reserve(TimeCells(shape) + kDateCells);

    // Whatever the time row leaves of the face's width, half on each side.
    const int digitsLeft = shape.seconds ? 0 : 2;
    const int lampsLeft = Separators(shape) - TimeLamps(shape);
    // Without seconds on a 24-hour clock, two digits and one lamp are missing: with advances of 40
    // and 20 the row starts at (80 + 20) / 2 = 50.
    int x = (digitsLeft * layout.digitAdvance + lampsLeft * layout.separatorAdvance) / 2;
    if (shape.twelveHour)
    {
        const TwelveHours hours = TwelveHourOf(m.hour);
        AddPair(cells, hours.tens, hours.units, x, 0, layout);
    }
    else
        AddPair(cells, (m.hour / 10) % 10, m.hour % 10, x, 0, layout);
    AddLamp(cells, COLON, x, 0, layout);
    AddPair(cells, (m.minute / 10) % 10, m.minute % 10, x, 0, layout);
    if (shape.seconds)
    {
        AddLamp(cells, COLON, x, 0, layout);
        AddPair(cells, (m.second / 10) % 10, m.second % 10, x, 0, layout);
    }
    if (shape.twelveHour)
        AddLamp(cells, TwelveHourOf(m.hour).pm ? PM_LIT : PM_DARK, x, 0, layout);

    const DateGroups date = DateGroups::For(dateFormat, m.day, m.month, m.year);
    const int y = layout.rowHeight;
    x = 0;
    AddPair(cells, (date.first / 10) % 10, date.first % 10, x, y, layout);
    AddLamp(cells, COLON, x, y, layout);
    AddPair(cells, (date.middle / 10) % 10, date.middle % 10, x, y, layout);
    AddLamp(cells, COLON, x, y, layout);
    AddPair(cells, (date.last / 10) % 10, date.last % 10, x, y, layout);
    return cells;
}
