#include "app/logic/WindowEdge.h"

WindowEdge::Edge WindowEdge::At(int x, int y, int width, int height, int margin)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return NONE;
    // A window too small for two grips has none: it could not be moved.
    if (width <= 2 * margin || height <= 2 * margin)
        return NONE;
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
