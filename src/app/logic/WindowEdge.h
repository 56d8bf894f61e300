#pragma once

// Which edge or corner of a window a point lies on, for starting a resize
// from inside a window whose frame gives no resize border.
class WindowEdge
{
public:
    enum Edge
    {
        NONE,
        NORTH_WEST,
        NORTH,
        NORTH_EAST,
        WEST,
        EAST,
        SOUTH_WEST,
        SOUTH,
        SOUTH_EAST
    };

    // Corners win over sides; margin is the width of the grip in pixels.
    static Edge At(int x, int y, int width, int height, int margin);
};
