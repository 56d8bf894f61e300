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
