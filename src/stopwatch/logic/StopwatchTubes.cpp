#include "stopwatch/logic/StopwatchTubes.h"

std::vector<StopwatchTubes::Cell> StopwatchTubes::Cells(const StopwatchState::Reading& r,
                                                           bool running, const TubeLayout& layout)
{
    const int h = static_cast<int>(r.hours % 100);
    const int glyphs[11] = {
        h / 10,
        h % 10,
        COLON,
        r.minutes / 10,
        r.minutes % 10,
        COLON,
        r.seconds / 10,
        r.seconds % 10,
        POINT,
        running ? r.hundredths % 10 : r.hundredths / 10,
        running ? ALL_LIT : r.hundredths % 10,
    };
    std::vector<Cell> cells(11);
    int x = 0;
    for (int i = 0; i < 11; ++i)
    {
        const bool separator = glyphs[i] == COLON || glyphs[i] == POINT;
        cells[i] = {glyphs[i], x, 0, separator ? layout.SeparatorCellWidth() : layout.DigitCellWidth(),
                    layout.CellHeight()};
        x += separator ? layout.separatorAdvance : layout.digitAdvance;
    }
    return cells;
}
