#include "common/logic/PreferenceValues.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PreferenceValues, ChoicesAreClampedToTheirRange)
{
    const struct
    {
        long stored;
        int expected;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {5, 2}, {-2147483648L, 0}, {std::numeric_limits<long>::max(), 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, PreferenceValues::ClampChoice(c.stored, 3)) << c.stored;
}

TEST(PreferenceValues, CoordinatesOutsideTheScreenSystemCountAsAbsent)
{
    EXPECT_EQ(-1, PreferenceValues::Coordinate(-1));
    EXPECT_EQ(-8, PreferenceValues::Coordinate(-8));
    EXPECT_EQ(1200, PreferenceValues::Coordinate(1200));
    EXPECT_EQ(-1, PreferenceValues::Coordinate(40000));
    EXPECT_EQ(-1, PreferenceValues::Coordinate(-40000));
    EXPECT_EQ(-1, PreferenceValues::Coordinate(9000000000L));
}

TEST(PreferenceValues, ExtentFromNearAndFarEdges)
{
    const struct
    {
        int nearEdge;
        long farEdge;
        int expected;
    } cases[] = {
        {10, 410, 400},  // the usual case: far - near
        {-8, 300, 300},  // negative near edge is not subtracted
        {100, 50, 50},   // far edge before near edge: taken as the size
        {-1, 400, 400},  // absent near edge
        {10, -1, 0},     // absent far edge
        {10, 10, 10},    // not beyond: the far edge itself
        {0, 0, 0},
        {0, 40000, 0},   // larger than any window can be
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, PreferenceValues::Extent(c.nearEdge, c.farEdge))
            << c.nearEdge << " " << c.farEdge;
}

TEST(PreferenceValues, NearestOfSomeNumbersTakesTheGreaterOfTwoAsNear)
{
    const int numbers[] = {10, 20, 40};
    const struct
    {
        long stored;
        int expected;
    } cases[] = {{10, 10}, {14, 10}, {15, 20}, {16, 20}, {30, 40}, {29, 20},
                 {-5, 10}, {99, 40}, {std::numeric_limits<long>::min(), 10}, {std::numeric_limits<long>::max(), 40}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, PreferenceValues::Nearest(c.stored, numbers, 3)) << c.stored;
}
