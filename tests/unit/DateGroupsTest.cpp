/*
 * Checks that DateGroups::For puts day, month and two-digit year into the first, middle and last
 * group in the order the format asks for.
 */
#include "display/logic/DateFormat.h"
#include "display/logic/DateGroups.h"

#include <gtest/gtest.h>

TEST(DateGroups, OrderFollowsDateFormat)
{
    const struct
    {
        // An int, so that rows can hold values such as 7 and -1 that name no format.
        int format;
        int day, month, year;
        // The year is brought into 0 to 99: 2105 gives 5, and -1 gives 99, where % 100 alone would
        // leave -1.
        DateGroups expected;
    } cases[] = {
        {DATE_DMY, 3, 4, 2026, {3, 4, 26}},
        {DATE_MDY, 3, 4, 2026, {4, 3, 26}},
        {DATE_YMD, 3, 4, 2026, {26, 4, 3}},
        {7, 3, 4, 2026, {3, 4, 26}},    // out of range: day first
        {-1, 3, 4, 2026, {3, 4, 26}},
        {DATE_DMY, 1, 1, 2000, {1, 1, 0}},  // year 2000 shows 00
        {DATE_YMD, 31, 12, 1999, {99, 12, 31}},
        {DATE_DMY, 5, 6, 2105, {5, 6, 5}},
        {DATE_DMY, 5, 6, -1, {5, 6, 99}},   // no negative digits
    };
    for (const auto& c : cases)
    {
        const DateGroups g = DateGroups::For(static_cast<DateFormat>(c.format), c.day, c.month, c.year);
        EXPECT_EQ(c.expected.first, g.first) << c.format << " " << c.year;
        EXPECT_EQ(c.expected.middle, g.middle) << c.format << " " << c.year;
        EXPECT_EQ(c.expected.last, g.last) << c.format << " " << c.year;
    }
}
