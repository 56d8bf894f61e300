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

    struct Box
    {
        int x, y, width, height;
    };
    // Where a press began a drag: the point in the window, and the window's
    // size then.
    struct Grab
    {
        int x, y, width, height;
    };
    // A drag the program follows itself, where no window manager does: the
    // window's box once the pointer is at (x, y) in the window as it is now,
    // `box`. NONE moves the window; an edge or corner moves that edge so it
    // keeps its distance to the pointer, down to the smallest size. The
    // pointer is read against the window's latest box, so steps add up.
    static Box Dragged(Edge edge, const Box& box, const Grab& grab, int x, int y, int minWidth,
                       int minHeight);
};
