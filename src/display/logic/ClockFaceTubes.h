#pragma once

#include "display/logic/DateFormat.h"
#include "display/logic/TubeCells.h"
#include "display/logic/TubeLayout.h"

#include <vector>

// What each tube of the clock face shows, and where: the time in the top
// row, the date in the order the user chose below it.
class ClockFaceTubes
{
public:
    enum Glyph
    {
        // 0 to 9: that digit.
        COLON = GLYPH_COLON,
        DARK = GLYPH_DARK,
        PM_LIT = GLYPH_PM_LIT,
        PM_DARK = GLYPH_PM_DARK,
    };
    // One reading of the clock; hour 0 to 23, month 1 to 12, the full year.
    struct Moment
    {
        int hour;
        int minute;
        int second;
        int day;
        int month;
        int year;
    };
    // How the time row reads: hours 0 to 23, or 12, 1 to 11 with a lamp
    // after the time lit in the afternoon; with or without the seconds.
    struct Shape
    {
        bool twelveHour;
        bool seconds;
    };
    static constexpr Shape kPlain{false, true};  // 0 to 23, with seconds
    // The date row: six tubes and two colons.
    static constexpr int kDateCells = 8;

    // The hours' two tubes and the lamp of a 12-hour clock: 12, 1 to 11,
    // the tens tube dark below 10, as on real tubes.
    struct TwelveHours
    {
        int tens;   // 1, or DARK
        int units;  // 0 to 9
        bool pm;
    };
    static TwelveHours TwelveHourOf(int hour);

    // Both rows take the scale of the wider one: the date row, or a time row
    // with seconds and the lamp.
    static TubeLayout Layout(int bufferWidth, int digitWidth, int separatorWidth, int tubeHeight,
                             Shape shape = kPlain)
    {
        return TubeLayout::ForRow(bufferWidth, 6, Separators(shape), digitWidth, separatorWidth,
                                  tubeHeight);
    }
    // Rows (1 or 2) for a buffer of w x h, and the height that holds them.
    static TubeLayout::Fit FitRows(int w, int h, int digitWidth, int separatorWidth,
                                   int tubeHeight, Shape shape = kPlain)
    {
        return TubeLayout::FitClockRows(w, h, digitWidth, separatorWidth, tubeHeight,
                                        Separators(shape));
    }

    // The cells of the time row (TimeCells(shape) of them), then the date
    // row's, left to right: the order they are drawn in. A time row without
    // seconds is centred; the date row starts at the left, so that with
    // seconds its tubes stand under the time's.
    static std::vector<TubeCell> Cells(const Moment& moment, DateFormat dateFormat,
                                       const TubeLayout& layout, Shape shape = kPlain);
    static int TimeCells(Shape shape);

private:
    // Lamps a row of the face is as wide as, besides its six tubes.
    static int Separators(Shape shape);
};
