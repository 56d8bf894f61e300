/*
 * Checks how tubes fade from one digit to the next. GlyphOf packs a fade step into one glyph
 * number and MixOf unpacks it, so a fading row is still a list of ordinary cells; Between builds
 * that row from the old cells, the new cells and a step. The helpers make rows of cells and reduce
 * them to glyphs for comparison.
 */
#include "display/logic/TubeFade.h"

#include <gtest/gtest.h>

namespace
{
std::vector<TubeCell> Row(std::initializer_list<int> glyphs, int width = 10)
{
    std::vector<TubeCell> cells;
    int x = 0;
    for (int glyph : glyphs)
    {
        // One pixel wider than the distance to the next cell, so neighbours overlap by a column.
        cells.push_back({glyph, x, 0, width + 1, 20});
        x += width;
    }
    return cells;
}

std::vector<int> Glyphs(const std::vector<TubeCell>& cells)
{
    std::vector<int> glyphs;
    for (const TubeCell& cell : cells)
        glyphs.push_back(cell.glyph);
    return glyphs;
}

TEST(TubeFade, MixedGlyphsStandApartFromTheTubesOwnAndReadBack)
{
    for (int from : std::initializer_list<int>{0, 9, GLYPH_DARK, GLYPH_PM_LIT})
        for (int to : std::initializer_list<int>{0, 5, GLYPH_COLON, GLYPH_PM_DARK})
            for (int step = 1; step < TubeFade::kSteps; ++step)
            {
                const int glyph = TubeFade::GlyphOf({from, to, step});
                // Above the last plain glyph, so a mix cannot be taken for a digit or a lamp.
                EXPECT_GT(glyph, GLYPH_PM_DARK);
                const auto mix = TubeFade::MixOf(glyph);
                ASSERT_TRUE(mix);
                EXPECT_EQ(from, mix->from);
                EXPECT_EQ(to, mix->to);
                EXPECT_EQ(step, mix->step);
            }
    for (int glyph = 0; glyph <= GLYPH_PM_DARK; ++glyph)
        EXPECT_FALSE(TubeFade::MixOf(glyph)) << glyph;
}

// Where the seconds turn from 4 to 5, only that tube fades, over two frames.
TEST(TubeFade, OnlyTheTubesThatChangeFadeAndTheLastStepIsTheNewDigit)
{
    const auto before = Row({1, 2, GLYPH_COLON, 3, 4});
    const auto after = Row({1, 2, GLYPH_COLON, 3, 5});
    EXPECT_EQ(Glyphs(before), Glyphs(TubeFade::Between(before, after, 0)));
    for (int step = 1; step < TubeFade::kSteps; ++step)
    {
        const auto between = TubeFade::Between(before, after, step);
        EXPECT_EQ((std::vector<int>{1, 2, GLYPH_COLON, 3, TubeFade::GlyphOf({4, 5, step})}),
                  Glyphs(between));
    }
    EXPECT_EQ(Glyphs(after), Glyphs(TubeFade::Between(before, after, TubeFade::kSteps)));
    EXPECT_DOUBLE_EQ(0.0, TubeFade::Weight(0));
    EXPECT_LT(TubeFade::Weight(1), TubeFade::Weight(2));
    EXPECT_DOUBLE_EQ(1.0, TubeFade::Weight(TubeFade::kSteps));
}

TEST(TubeFade, AChangeMidFadeStartsFromTheDigitItWasFadingToAndANewLayoutDoesNotFade)
{
    // The row shows 4 turning to 5 when 6 arrives, so the new fade runs from 5 to 6 and 4 is
    // dropped.
    const auto fading = Row({TubeFade::GlyphOf({4, 5, 1})});
    EXPECT_EQ((std::vector<int>{TubeFade::GlyphOf({5, 6, 1})}),
              Glyphs(TubeFade::Between(fading, Row({6}), 1)));
    // A new size lays the cells out anew: they show the new digits at once.
    EXPECT_EQ((std::vector<int>{7}), Glyphs(TubeFade::Between(Row({4}), Row({7}, 12), 1)));
    // There is no old cell to fade from, so 7 shows at once.
    EXPECT_EQ((std::vector<int>{7}), Glyphs(TubeFade::Between({}, Row({7}), 1)));
}
}  // namespace
