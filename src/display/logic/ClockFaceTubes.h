#pragma once

#include "display/logic/DateFormat.h"
#include "display/logic/TubeCells.h"
#include "display/logic/TubeLayout.h"

#include <vector>

// What each of the clock face's sixteen tubes shows, and where: the time in
// the top row, the date in the order the user chose below it.
class ClockFaceTubes
{
public:
    enum Glyph
    {
        // 0 to 9: that digit.
        COLON = GLYPH_COLON,
    };
    // One reading of the clock; month 1 to 12, the full year.
    struct Moment
    {
        int hour;
        int minute;
        int second;
        int day;
        int month;
        int year;
    };
    static constexpr int kCellsPerRow = 8;

    static TubeLayout Layout(int bufferWidth, int digitWidth, int separatorWidth, int tubeHeight)
    {
        return TubeLayout::ForClock(bufferWidth, digitWidth, separatorWidth, tubeHeight);
    }

    // Both rows, left to right, the time row first: the order they are drawn in.
    static std::vector<TubeCell> Cells(const Moment& moment, DateFormat dateFormat, const TubeLayout& layout);
};
