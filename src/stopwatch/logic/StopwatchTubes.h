#pragma once

#include "display/logic/TubeCells.h"
#include "display/logic/TubeLayout.h"
#include "stopwatch/logic/StopwatchState.h"

#include <vector>

// What each of the stopwatch's eleven tubes shows, and where.
class StopwatchTubes
{
public:
    enum Glyph
    {
        // 0 to 9: that digit.
        COLON = GLYPH_COLON,
        POINT = GLYPH_POINT,
        ALL_LIT = GLYPH_ALL_LIT,
    };
    using Cell = TubeCell;
    static constexpr int kDigits = 8;
    static constexpr int kSeparators = 3;

    static TubeLayout Layout(int bufferWidth, int digitWidth, int separatorWidth, int tubeHeight)
    {
        return TubeLayout::ForRow(bufferWidth, kDigits, kSeparators, digitWidth, separatorWidth,
                                  tubeHeight);
    }

    // Hours beyond 99 show their last two digits. While running, the
    // hundredths' last digit moves left and the last tube is all lit: a digit
    // changing a hundred times a second could not be read anyway.
    // Eleven cells, left to right.
    static std::vector<Cell> Cells(const StopwatchState::Reading& r, bool running,
                                      const TubeLayout& layout);
};
