#pragma once

// Rules that turn stored preference numbers into usable values.
class PreferenceValues
{
public:
    // One of `choices` values: below 0 becomes 0, above the last the last.
    static int ClampChoice(long stored, int choices);

    // Of `count` numbers, the one nearest to `stored`; the greater of two
    // as near.
    static int Nearest(long stored, const int* numbers, int count);

    // A stored window coordinate: -1 means "keep the current one"; values no
    // window system can place a window at count as absent, too.
    static int Coordinate(long stored);

    // Outer width (or height) from a stored near and far edge. The far edge is
    // one past the window; a negative near edge is not subtracted, and a far
    // edge not beyond the near one is taken as the size itself. Returns 0
    // when there is no usable size.
    static int Extent(int nearEdge, long farEdge);

    // X11 window coordinates and sizes are 16-bit.
    static constexpr long kLimit = 32767;
};
