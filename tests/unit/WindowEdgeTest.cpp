#include "app/logic/WindowEdge.h"

#include <gtest/gtest.h>

TEST(WindowEdge, GripsAlongTheEdgesCornersFirst)
{
    const struct
    {
        int x, y;
        WindowEdge::Edge expected;
    } cases[] = {
        {150, 30, WindowEdge::NONE},  {0, 0, WindowEdge::NORTH_WEST},   {304, 0, WindowEdge::NORTH_EAST},
        {0, 61, WindowEdge::SOUTH_WEST}, {304, 61, WindowEdge::SOUTH_EAST}, {150, 0, WindowEdge::NORTH},
        {150, 61, WindowEdge::SOUTH}, {0, 30, WindowEdge::WEST},        {304, 30, WindowEdge::EAST},
        {4, 30, WindowEdge::WEST},    {5, 30, WindowEdge::NONE},        {300, 30, WindowEdge::EAST},
        {299, 30, WindowEdge::NONE},  {-1, 30, WindowEdge::NONE},       {305, 30, WindowEdge::NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, WindowEdge::At(c.x, c.y, 305, 62, 5)) << c.x << "," << c.y;
}

TEST(WindowEdge, TinyWindowHasNoGripsSoItCanStillBeMoved)
{
    EXPECT_EQ(WindowEdge::NONE, WindowEdge::At(0, 0, 8, 8, 5));
    EXPECT_EQ(WindowEdge::NONE, WindowEdge::At(0, 0, 0, 0, 5));
}

namespace
{
bool Same(const WindowEdge::Box& a, const WindowEdge::Box& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

// A drag followed step by step: each pointer position is read in the window
// as the previous step left it, as a compositor reports it.
TEST(WindowEdge, DragStepsFollowThePointerAndStopAtTheSmallestSize)
{
    using E = WindowEdge;
    const E::Box start{100, 50, 305, 62};
    const struct
    {
        E::Edge edge;
        E::Grab grab;
        int x, y;        // the pointer, in the window as it is
        E::Box expected;
    } cases[] = {
        // A move keeps the grabbed point under the pointer.
        {E::NONE, {150, 30, 305, 62}, 160, 25, {110, 45, 305, 62}},
        {E::NONE, {150, 30, 305, 62}, 150, 30, {100, 50, 305, 62}},
        // The far edges keep their distance to the pointer.
        {E::EAST, {303, 30, 305, 62}, 403, 30, {100, 50, 405, 62}},
        {E::SOUTH, {150, 60, 305, 62}, 150, 160, {100, 50, 305, 162}},
        {E::SOUTH_EAST, {303, 60, 305, 62}, 313, 70, {100, 50, 315, 72}},
        // The near edges move the window with them; the far ones stay.
        {E::WEST, {2, 30, 305, 62}, -48, 30, {50, 50, 355, 62}},
        {E::NORTH, {150, 1, 305, 62}, 150, 11, {100, 60, 305, 52}},
        {E::NORTH_WEST, {2, 1, 305, 62}, 12, -9, {110, 40, 295, 72}},
        {E::NORTH_EAST, {303, 1, 305, 62}, 203, -9, {100, 40, 205, 72}},
        {E::SOUTH_WEST, {2, 60, 305, 62}, 12, 70, {110, 50, 295, 72}},
        // Not below the smallest size: a near edge stops with the far one fixed.
        {E::WEST, {2, 30, 305, 62}, 302, 30, {205, 50, 200, 62}},
        {E::EAST, {303, 30, 305, 62}, 10, 30, {100, 50, 200, 62}},
        {E::NORTH, {150, 1, 305, 62}, 150, 61, {100, 72, 305, 40}},
    };
    for (const auto& c : cases)
    {
        const E::Box got = E::Dragged(c.edge, start, c.grab, c.x, c.y, 200, 40);
        EXPECT_TRUE(Same(c.expected, got))
            << "edge " << c.edge << " to " << c.x << "," << c.y << ": " << got.x << "," << got.y
            << " " << got.width << "x" << got.height;
    }
    // Two steps of a west-edge drag come to what one step to the same place gives.
    const E::Grab west{2, 30, 305, 62};
    const E::Box half = E::Dragged(E::WEST, start, west, -23, 30, 200, 40);
    const E::Box whole = E::Dragged(E::WEST, half, west, -23, 30, 200, 40);
    EXPECT_TRUE(Same(E::Dragged(E::WEST, start, west, -48, 30, 200, 40), whole));
}
