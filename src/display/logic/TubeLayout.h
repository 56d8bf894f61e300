#pragma once

#include "display/logic/TubeCells.h"

#include <vector>

// Pixel arithmetic of a row of numeral tubes scaled to a buffer width.
// Toolkit-free so that the rounding rules can be tested directly.
class TubeLayout
{
public:
    // Nearest whole number, halves going up (also for negative values).
    static int RoundHalfUp(double v);

    // Layout of a row of `digits` tubes and `separators` lamps filling `bufferWidth`.
    static TubeLayout ForRow(int bufferWidth, int digits, int separators,
                             int digitWidth, int separatorWidth, int tubeHeight);

    // The clock face: six tubes and two colons.
    static TubeLayout ForClock(int bufferWidth, int digitWidth, int separatorWidth, int tubeHeight)
    {
        return ForRow(bufferWidth, 6, 2, digitWidth, separatorWidth, tubeHeight);
    }

    // Rows (1 or 2) the clock window should show for a buffer of w x h,
    // and the client height that holds them exactly; its rows are six tubes
    // and `separators` lamps wide.
    struct Fit
    {
        int rows;
        int clientHeight;
    };
    static Fit FitClockRows(int w, int h, int digitWidth, int separatorWidth, int tubeHeight,
                            int separators = 2);

    int digitAdvance = 0;
    int separatorAdvance = 0;
    int rowHeight = 0;

    // Cells are one pixel wider and taller than their step so neighbours overlap.
    int DigitCellWidth() const { return digitAdvance + 1; }
    int SeparatorCellWidth() const { return separatorAdvance + 1; }
    int CellHeight() const { return rowHeight + 1; }

    // Glyphs set side by side from the left, at height y: colons and points
    // take a separator's cell, everything else a digit's.
    std::vector<TubeCell> Row(const std::vector<int>& glyphs, int y = 0) const;
};
