/*
 * Checks a cathode refresh, a short run in which the tubes of a clock face go through the digits
 * before the true reading returns. The tests ask During what to show at a given millisecond, with
 * no timer or window involved, and compare the answer with the face passed in. Colons and the lamp
 * are held to stay as they are.
 */
#include "display/logic/CathodeRefresh.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// A time row with seconds and a date row: twelve tubes and four colons.
std::vector<TubeCell> Face()
{
    const int glyphs[] = {1, 3, GLYPH_COLON, 0, 0, GLYPH_COLON, 0, 0,
                          1, 8, GLYPH_COLON, 1, 2, GLYPH_COLON, 2, 6};
    std::vector<TubeCell> cells;
    int x = 0;
    for (int glyph : glyphs)
        cells.push_back({glyph, x += 10, 0, 11, 20});
    return cells;
}

TEST(CathodeRefresh, EveryTubeShowsAllTenDigitsAndTheTimeWithinOneAndAHalfSeconds)
{
    const std::vector<TubeCell> face = Face();
    std::vector<std::set<int>> seen(face.size());
    for (long ms = 0; ms < 1500; ms += CathodeRefresh::kTickMs)
    {
        ASSERT_TRUE(CathodeRefresh::Running(ms));
        const auto shown = CathodeRefresh::During(face, ms);
        for (size_t i = 0; i < face.size(); ++i)
        {
            seen[i].insert(shown[i].glyph);
            EXPECT_TRUE(shown[i].SamePlace(face[i]));
        }
    }
    for (size_t i = 0; i < face.size(); ++i)
        if (face[i].glyph == GLYPH_COLON)
            EXPECT_EQ(std::set<int>{GLYPH_COLON}, seen[i]) << "a colon is no tube";
        else
            EXPECT_EQ(10u, seen[i].size()) << "tube " << i;
    EXPECT_FALSE(CathodeRefresh::Running(1500));
    EXPECT_FALSE(CathodeRefresh::Running(-1));
    // Outside the run the face comes back unchanged, both from 1500 on and for negative times.
    for (long ms : {1500L, 1600L, 60000L, -100L})
    {
        const auto shown = CathodeRefresh::During(face, ms);
        for (size_t i = 0; i < face.size(); ++i)
            EXPECT_EQ(face[i].glyph, shown[i].glyph) << ms;
    }
}

// Like reels: neighbours a digit apart, then stopping left to right.
TEST(CathodeRefresh, TubesRunADigitApartThenStopFromLeftToRight)
{
    const std::vector<TubeCell> face = Face();
    const auto first = CathodeRefresh::During(face, 0);
    EXPECT_EQ(0, first[0].glyph);
    EXPECT_EQ(1, first[1].glyph);
    // Cell 2 is a colon, so the third tube is cell 3: the offset counts tubes, not cells.
    EXPECT_EQ(2, first[3].glyph);
    size_t lastStopped = 0;
    for (long ms = CathodeRefresh::kRunTicks * CathodeRefresh::kTickMs; ms < 1500; ms += 100)
    {
        const auto shown = CathodeRefresh::During(face, ms);
        size_t stopped = 0;
        // Colons match too, so the count reaches all 16 cells once the last tube has stopped.
        while (stopped < face.size() && shown[stopped].glyph == face[stopped].glyph)
            ++stopped;
        EXPECT_GE(stopped, lastStopped) << ms;
        lastStopped = stopped;
    }
    EXPECT_EQ(face.size(), lastStopped);
}

TEST(CathodeRefresh, ADarkTensTubeRunsTooAndGoesDarkAgain)
{
    std::vector<TubeCell> face = {{GLYPH_DARK, 0, 0, 11, 20}, {9, 10, 0, 11, 20}, {GLYPH_PM_LIT, 20, 0, 5, 20}};
    // The dark tube counts as the first one and shows 0, while the lamp keeps its glyph.
    EXPECT_EQ(0, CathodeRefresh::During(face, 0)[0].glyph);
    EXPECT_EQ(GLYPH_PM_LIT, CathodeRefresh::During(face, 0)[2].glyph);
    EXPECT_EQ(GLYPH_DARK, CathodeRefresh::During(face, 1400)[0].glyph);
}
}  // namespace
