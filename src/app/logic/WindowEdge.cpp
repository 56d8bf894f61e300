/*
 * Lets the pointer resize or move a window. At tells which edge or corner a point lies on, and
 * Dragged turns that edge, the box and the grab into a new box. Each axis is worked out
 * separately, so a corner is simply one horizontal and one vertical drag.
 */
#include "app/logic/WindowEdge.h"

#include <algorithm>

WindowEdge::Edge WindowEdge::At(int x, int y, int width, int height, int margin)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return NONE;
    // A window too small for two grips has none: it could not be moved.
    if (width <= 2 * margin || height <= 2 * margin)
        return NONE;
    // With width 200 and margin 5, x from 0 to 4 is west and 195 to 199 is east; the size check
    // above keeps the two bands apart.
    const bool west = x < margin;
    const bool east = x >= width - margin;
    const bool north = y < margin;
    const bool south = y >= height - margin;
    if (north)
        return west ? NORTH_WEST : east ? NORTH_EAST : NORTH;
    if (south)
        return west ? SOUTH_WEST : east ? SOUTH_EAST : SOUTH;
    if (west)
        return WEST;
    if (east)
        return EAST;
    return NONE;
}

namespace
{
bool Westward(WindowEdge::Edge e)
{
    return e == WindowEdge::NORTH_WEST || e == WindowEdge::WEST || e == WindowEdge::SOUTH_WEST;
}
bool Eastward(WindowEdge::Edge e)
{
    return e == WindowEdge::NORTH_EAST || e == WindowEdge::EAST || e == WindowEdge::SOUTH_EAST;
}
bool Northward(WindowEdge::Edge e)
{
    return e == WindowEdge::NORTH_WEST || e == WindowEdge::NORTH || e == WindowEdge::NORTH_EAST;
}
bool Southward(WindowEdge::Edge e)
{
    return e == WindowEdge::SOUTH_WEST || e == WindowEdge::SOUTH || e == WindowEdge::SOUTH_EAST;
}

// The near edge (left or top) follows the pointer; the far one stays.
void DragNear(int& start, int& length, int pointer, int grabbed, int minLength)
{
    // With start 100, length 300 and the pointer 50 past the grab, the result is start 150, length
    // 250. A minimum of 280 stops it at start 120, length 280; the far edge stays at 400 in both
    // cases.
    const int next = std::max(minLength, length - (pointer - grabbed));
    start += length - next;
    length = next;
}

// The far edge (right or bottom) keeps its distance to the pointer.
void DragFar(int& length, int pointer, int grabbed, int grabbedLength, int minLength)
{
    // The old length is not read: grabbed at 195 of 200, a pointer at 245 gives 250 whatever the
    // length was in between.
    length = std::max(minLength, pointer + grabbedLength - grabbed);
}
}  // namespace

WindowEdge::Box WindowEdge::Dragged(Edge edge, const Box& box, const Grab& grab, int x, int y,
                                    int minWidth, int minHeight)
{
    Box next = box;
    // Without an edge the whole box moves and the minimum sizes are not applied.
    if (edge == NONE)
    {
        next.x += x - grab.x;
        next.y += y - grab.y;
        return next;
    }
    if (Westward(edge))
        DragNear(next.x, next.width, x, grab.x, minWidth);
    if (Eastward(edge))
        DragFar(next.width, x, grab.x, grab.width, minWidth);
    if (Northward(edge))
        DragNear(next.y, next.height, y, grab.y, minHeight);
    if (Southward(edge))
        DragFar(next.height, y, grab.y, grab.height, minHeight);
    return next;
}
