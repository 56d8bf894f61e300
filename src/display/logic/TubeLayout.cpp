/*
 * Scales a row of tubes to a buffer's width: ForRow turns picture sizes into whole-pixel steps,
 * which Row then adds up to place cells, while FitClockRows separately picks the row count and
 * height.
 */
#include "display/logic/TubeLayout.h"

#include <algorithm>
#include <cmath>

int TubeLayout::RoundHalfUp(double v)
{
    // Floor makes halves rise below zero too: -2.5 has floor -3 and fraction 0.5, giving -2.
    const double f = std::floor(v);
    return static_cast<int>(v - f >= 0.5 ? f + 1 : f);
}

TubeLayout TubeLayout::ForRow(int bufferWidth, int digits, int separators,
                              int digitWidth, int separatorWidth, int tubeHeight)
{
    TubeLayout layout;
    const int total = digits * digitWidth + separators * separatorWidth;
    if (total <= 0 || bufferWidth <= 0)
        return layout;
    const double scale = static_cast<double>(bufferWidth) / total;
    // Each step is rounded alone, so a row can miss the buffer width by some pixels: six steps of
    // 14.29 and two of 7.14 span 98, not 100.
    layout.digitAdvance = RoundHalfUp(digitWidth * scale);
    layout.separatorAdvance = RoundHalfUp(separatorWidth * scale);
    layout.rowHeight = RoundHalfUp(tubeHeight * scale);
    return layout;
}

TubeLayout::Fit TubeLayout::FitClockRows(int w, int h, int digitWidth, int separatorWidth,
                                         int tubeHeight, int separators)
{
    const int total = 6 * digitWidth + separators * separatorWidth;
    if (w <= 0 || total <= 0 || tubeHeight <= 0)
        return {0, 0};  // nothing drawn yet: leave the height alone
    const double r = static_cast<double>(w) / total * tubeHeight;
    // The added 0.25 brings in the second row once h reaches 1.25 row heights.
    const int rows = std::clamp(RoundHalfUp(h / r + 0.25), 1, 2);
    // Rounded before multiplying, matching rowHeight: two rows of 40.5 need 82, not 81.
    return {rows, rows * RoundHalfUp(r)};
}

std::vector<TubeCell> TubeLayout::Row(const std::vector<int>& glyphs, int y) const
{
    std::vector<TubeCell> cells;
    cells.reserve(glyphs.size());
    int x = 0;
    for (const int glyph : glyphs)
    {
        const bool separator = glyph == GLYPH_COLON || glyph == GLYPH_POINT;
        cells.push_back({glyph, x, y, separator ? SeparatorCellWidth() : DigitCellWidth(), CellHeight()});
        x += separator ? separatorAdvance : digitAdvance;
    }
    return cells;
}
