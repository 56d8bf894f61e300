#pragma once

#include <cstddef>
#include <vector>

// What a tube shows: 0 to 9 that digit, or one of these.
enum TubeGlyph
{
    GLYPH_COLON = 10,
    GLYPH_POINT = 11,
    GLYPH_ALL_LIT = 12,
    // A tube with no digit lit, and the small lamp that tells the afternoon
    // on a 12-hour clock, lit and dark.
    GLYPH_DARK = 13,
    GLYPH_PM_LIT = 14,
    GLYPH_PM_DARK = 15,
};

// One tube of a display: the picture it shows and the rectangle, in buffer
// pixels, that the picture is stretched into.
struct TubeCell
{
    int glyph;
    int x;
    int y;
    int width;
    int height;

    bool SamePlace(const TubeCell& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// A rectangle in buffer pixels.
struct TubeArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    TubeArea Intersect(const TubeArea& other) const;
};

// What a row of overlapping tubes needs redrawn when its readings change.
// Cells are drawn in order and each is a pixel wider and taller than its
// step, so a later cell covers the last column or line of an earlier one:
// redrawing one cell alone must leave those pixels to their owner.
namespace TubeCells
{
// The part of cells[i] that shows once every later cell is drawn over it,
// within `within` (the buffer, less any border drawn over the cells).
TubeArea Showing(const std::vector<TubeCell>& cells, size_t i, const TubeArea& within);

// The cells of `next` to draw when `drawn` is on screen: those whose picture
// changed, or every one when the two are not laid out alike (a new size, or
// nothing drawn yet).
std::vector<size_t> ToDraw(const std::vector<TubeCell>& drawn, const std::vector<TubeCell>& next);

// Whether `next` can be drawn over `drawn` cell by cell.
bool SameLayout(const std::vector<TubeCell>& drawn, const std::vector<TubeCell>& next);
}  // namespace TubeCells
