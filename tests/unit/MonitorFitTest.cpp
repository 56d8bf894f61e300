#include "app/logic/MonitorFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using MonitorFit::Rect;

namespace MonitorFit
{
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
}
}  // namespace MonitorFit

namespace
{
// Layouts people have, the primary monitor first.
const std::vector<Rect> kLaptop = {{0, 0, 1280, 800}};
// A larger primary with a smaller monitor to its right, tops aligned.
const std::vector<Rect> kRightOf = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
// The second monitor left of the primary, bottoms aligned: negative x.
const std::vector<Rect> kLeftOf = {{0, 0, 1920, 1080}, {-1280, 56, 1280, 1024}};
// A laptop with a larger monitor above it, off-centre: negative y.
const std::vector<Rect> kAbove = {{0, 0, 1366, 768}, {-277, -1080, 1920, 1080}};
// Three: a side monitor, the primary, and one turned upright, taller than
// the primary and starting above it.
const std::vector<Rect> kThree = {
    {0, 0, 2560, 1440}, {-1280, 0, 1280, 1024}, {2560, -240, 1080, 1920}};

struct Case
{
    const char* name;
    const std::vector<Rect>* monitors;
    Rect window;
    Rect expected;
};
}  // namespace

TEST(MonitorFit, PlacesOnAcrossAndOffEachLayout)
{
    const Case cases[] = {
        // Within the monitors: kept to the pixel.
        {"laptop, inside", &kLaptop, {100, 200, 310, 100}, {100, 200, 310, 100}},
        {"laptop, flush with the bottom right corner", &kLaptop, {970, 700, 310, 100},
         {970, 700, 310, 100}},
        {"right-of, on the second", &kRightOf, {2500, 900, 310, 100}, {2500, 900, 310, 100}},
        {"right-of, across the seam", &kRightOf, {1800, 400, 310, 100}, {1800, 400, 310, 100}},
        {"left-of, on the second", &kLeftOf, {-1200, 60, 310, 100}, {-1200, 60, 310, 100}},
        {"left-of, across the seam", &kLeftOf, {-150, 900, 310, 100}, {-150, 900, 310, 100}},
        {"above, on the upper", &kAbove, {-277, -1080, 310, 100}, {-277, -1080, 310, 100}},
        {"above, across the seam", &kAbove, {500, -50, 310, 100}, {500, -50, 310, 100}},
        {"three, on the upright one above the primary's top", &kThree, {3000, -200, 310, 100},
         {3000, -200, 310, 100}},
        // Across the seam, but partly above the primary where the upright one
        // does not reach: wholly onto the primary, the nearer of the two.
        {"three, over the corner where primary and upright meet", &kThree, {2400, -50, 310, 100},
         {2250, 0, 310, 100}},

        // Partly on a monitor: the least move onto the nearest one.
        {"laptop, title bar above the top", &kLaptop, {300, -30, 310, 100}, {300, 0, 310, 100}},
        {"laptop, past the bottom right corner", &kLaptop, {1200, 750, 310, 100},
         {970, 700, 310, 100}},
        {"laptop, 4 pixels in sight", &kLaptop, {301, -96, 310, 100}, {301, 0, 310, 100}},
        {"right-of, below the shorter second", &kRightOf, {2500, 1000, 310, 100},
         {2500, 924, 310, 100}},
        {"right-of, seam but below the shorter second", &kRightOf, {1800, 1000, 310, 100},
         // 120 right and 76 up onto the second beats 190 left onto the primary.
         {1920, 924, 310, 100}},
        {"right-of, past the right edge", &kRightOf, {3100, 100, 310, 100}, {2890, 100, 310, 100}},
        {"left-of, past the left edge", &kLeftOf, {-1400, 500, 310, 100}, {-1280, 500, 310, 100}},
        {"left-of, in the gap above the second", &kLeftOf, {-700, 0, 310, 100},
         {-700, 56, 310, 100}},
        {"above, past the upper's top", &kAbove, {0, -1150, 310, 100}, {0, -1080, 310, 100}},
        {"above, beside the laptop under the upper", &kAbove, {1500, -60, 310, 100},
         {1333, -100, 310, 100}},
        {"three, below the side monitor", &kThree, {-900, 1000, 310, 100}, {-900, 924, 310, 100}},
        {"three, above the primary beside the upright one", &kThree, {2100, -80, 310, 100},
         {2100, 0, 310, 100}},

        // On no monitor: centred on the primary.
        {"laptop, far below left", &kLaptop, {-1500, 1300, 310, 100}, {485, 350, 310, 100}},
        {"laptop, far above", &kLaptop, {300, -900, 310, 100}, {485, 350, 310, 100}},
        {"laptop, touching the left edge only", &kLaptop, {-310, 100, 310, 100},
         {485, 350, 310, 100}},
        {"right-of, where a third monitor was", &kRightOf, {3400, 200, 310, 100},
         {805, 490, 310, 100}},
        {"above, in the hole left of the laptop", &kAbove, {-400, 100, 310, 100},
         {528, 334, 310, 100}},
        {"three, far off", &kThree, {-5000, -5000, 310, 100}, {1125, 670, 310, 100}},

        // Larger than some monitor: moved onto one it fits, never shrunk.
        {"right-of, taller than the second, across its bottom", &kRightOf, {2000, 500, 400, 1060},
         {1520, 20, 400, 1060}},
        {"three, wider than the side monitor", &kThree, {-1300, 100, 1500, 300},
         {0, 100, 1500, 300}},
        {"three, taller than the primary, off the display", &kThree, {9000, 9000, 300, 1600},
         {2950, -80, 300, 1600}},

        // Larger than every monitor: cut down to the monitor it goes to.
        {"laptop, wider and taller", &kLaptop, {-10, -10, 1400, 900}, {0, 0, 1280, 800}},
        {"laptop, wider only, off the display", &kLaptop, {-3000, 200, 1500, 100},
         {0, 350, 1280, 100}},
        {"right-of, wider than both", &kRightOf, {2000, 100, 2000, 300}, {1920, 100, 1280, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MonitorFit::Place(c.window, *c.monitors)) << c.name;
}

TEST(MonitorFit, PlacesThatEndUpInSightStayThere)
{
    // Whatever comes out lies within the monitors and is placed again where it is.
    for (const std::vector<Rect>* layout : {&kLaptop, &kRightOf, &kLeftOf, &kAbove, &kThree})
        for (int x = -6000; x <= 6000; x += 377)
            for (int y = -3000; y <= 3000; y += 263)
            {
                const Rect placed = MonitorFit::Place({x, y, 310, 100}, *layout);
                ASSERT_TRUE(MonitorFit::WithinMonitors(placed, *layout)) << x << "," << y;
                ASSERT_EQ(placed, MonitorFit::Place(placed, *layout)) << x << "," << y;
            }
}

TEST(MonitorFit, NothingToGoByLeavesTheWindowAlone)
{
    const Rect window{-5000, -5000, 310, 100};
    EXPECT_EQ(window, MonitorFit::Place(window, {}));
    // A monitor of no size (one being switched off) counts for nothing.
    EXPECT_EQ(window, MonitorFit::Place(window, {{0, 0, 0, 0}}));
    EXPECT_EQ((Rect{485, 350, 310, 100}),
              MonitorFit::Place(window, {{0, 0, 0, 0}, {0, 0, 1280, 800}}));
    // A window of no size is nowhere to be seen anyway.
    EXPECT_EQ((Rect{-5000, -5000, 0, 0}), MonitorFit::Place({-5000, -5000, 0, 0}, kLaptop));
}

TEST(MonitorFit, EdgesAtTheEndOfTheCoordinateRange)
{
    // Stored places and sizes reach the 16-bit limit; their far edges must not wrap.
    EXPECT_EQ((Rect{0, 0, 1280, 800}), MonitorFit::Place({32767, 32767, 32767, 32767}, kLaptop));
    EXPECT_EQ((Rect{0, 0, 1280, 800}), MonitorFit::Place({-32767, -32767, 32767, 32767}, kLaptop));
    EXPECT_FALSE(MonitorFit::WithinMonitors({2147483000, 0, 1000, 100}, {{2147482000, 0, 1647, 800}}));
}

// A saved place comes into sight by the parts it gives; the parts it leaves
// (-1, a size of 0) are the window's own, and stay left unless they move.
TEST(MonitorFit, SavedPlaceKeepsWhatNeedsNoChange)
{
    using MonitorFit::Placement;
    const Rect current{100, 100, 310, 100};
    const struct
    {
        const char* name;
        Placement saved;
        Rect current;
        Placement expected;
    } cases[] = {
        {"in sight", {200, 300, 310, 100}, current, {200, 300, 310, 100}},
        {"off every monitor: centred", {5000, 300, 310, 100}, current, {485, 350, 310, 100}},
        {"kept left, top off the monitor", {-1, 2000, 310, 100}, current, {485, 350, 310, 100}},
        {"kept left, top in sight", {-1, 300, 310, 100}, current, {-1, 300, 310, 100}},
        {"no size, in sight", {200, 300, 0, 0}, current, {200, 300, 0, 0}},
        {"no size, the window's own sticks out", {1200, 300, 0, 0}, current, {970, 300, 0, 0}},
        {"larger than the monitor", {0, 0, 2000, 1000}, current, {0, 0, 1280, 800}},
        {"all left, in sight", {}, current, {}},
        {"all left, sticking out", {}, {1200, 100, 310, 100}, {970, -1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const Placement got = MonitorFit::InSight(c.saved, c.current, kLaptop);
        EXPECT_TRUE(c.expected == got) << c.name << ": " << got.left << ", " << got.top << " "
                                       << got.width << "x" << got.height;
    }
}
