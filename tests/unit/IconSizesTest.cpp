#include "tray/logic/IconSizes.h"

#include <gtest/gtest.h>

TEST(IconSizes, DrawnSizeThatFillsTheSlotWithoutScaling)
{
    const std::vector<int> full = {16, 22, 24, 32, 48, 64, 128};
    struct Case
    {
        std::vector<int> sizes;
        int slot;
        int best;
    };
    const Case cases[] = {
        {full, 16, 16},
        {full, 22, 22},
        {full, 24, 24},
        {full, 23, 22},   // between two: the smaller, shown as drawn
        {full, 30, 24},
        {full, 200, 128},
        {full, 12, 16},   // nothing fits: the smallest, scaled down
        {{128, 16, 48}, 40, 16},  // order does not matter
        {{128, 16, 48}, 64, 48},
        {{32}, 22, 32},
        {{}, 24, 0},
        {{0, -4, 24}, 22, 24},  // empty pictures are ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.best, IconSizes::Best(c.sizes, c.slot)) << "slot " << c.slot;
}
