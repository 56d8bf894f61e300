/*
 * Splits a stopwatch reading into digits and separators, which the layout's row turns into cells.
 */
#include "stopwatch/logic/StopwatchTubes.h"

std::vector<StopwatchTubes::Cell> StopwatchTubes::Cells(const StopwatchState::Reading& r,
                                                           bool running, const TubeLayout& layout)
{
    // The remainder is taken before the narrowing, so huge hour counts still fit an int: 123
    // leaves 23.
    const int h = static_cast<int>(r.hours % 100);
    return layout.Row({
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
    });
}
