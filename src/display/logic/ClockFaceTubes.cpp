#include "display/logic/ClockFaceTubes.h"

#include "display/logic/DateGroups.h"

std::vector<TubeCell> ClockFaceTubes::Cells(const Moment& m, DateFormat dateFormat, const TubeLayout& layout)
{
    const DateGroups date = DateGroups::For(dateFormat, m.day, m.month, m.year);
    const int rows[2][3] = {{m.hour, m.minute, m.second}, {date.first, date.middle, date.last}};
    std::vector<TubeCell> cells;
    cells.reserve(2 * kCellsPerRow);
    for (int row = 0; row < 2; ++row)
    {
        const int y = row * layout.rowHeight;
        int x = 0;
        for (int group = 0; group < 3; ++group)
        {
            if (group > 0)
            {
                cells.push_back({COLON, x, y, layout.SeparatorCellWidth(), layout.CellHeight()});
                x += layout.separatorAdvance;
            }
            const int value = rows[row][group];
            cells.push_back({(value / 10) % 10, x, y, layout.DigitCellWidth(), layout.CellHeight()});
            x += layout.digitAdvance;
            cells.push_back({value % 10, x, y, layout.DigitCellWidth(), layout.CellHeight()});
            x += layout.digitAdvance;
        }
    }
    return cells;
}
