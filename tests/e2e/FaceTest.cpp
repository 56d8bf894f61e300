#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace e2e;

namespace
{
// At 305 pixels wide: tubes advance 44, colons 20, rows are 63 high.
const int kSecondsUnitsX = 5 * 44 + 2 * 20;
const int kRow = 63;

// Sets a frame style from the context menu; the window then fits whole rows.
void ChooseNoFrame(unsigned long w)
{
    ClickAt(w, 150, 30, 3);
    Sleep(400);
    Key("n");
}
}  // namespace

TEST(Face, SecondsTubeChangesOnceEachSecond)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w);
    Sleep(500);

    Image last = Crop(Capture(w), kSecondsUnitsX, 0, 45, 62);
    ASSERT_FALSE(last.Empty());
    EXPECT_GT(Brightness(last), 10) << "the tube glows";
    std::vector<double> latencies;
    const double end = NowSeconds() + 5.5;
    while (NowSeconds() < end)
    {
        Image now = Crop(Capture(w), kSecondsUnitsX, 0, 45, 62);
        const double t = NowSeconds();
        if (MeanAbsDiff(now, last) > 2)
        {
            latencies.push_back((t - std::floor(t)) * 1000);
            last = now;
        }
        Sleep(2);
    }
    std::string list;
    for (double l : latencies)
        list += std::to_string(static_cast<int>(l)) + " ";
    RecordProperty("latencies_ms", list);
    std::cout << "change of second to new picture, ms: " << list << "\n";

    // One change a second, never a stray one. How soon after the turn of
    // the second it shows is a matter for the benchmarks: on a loaded
    // machine the capture itself can lag by hundreds of milliseconds.
    EXPECT_GE(latencies.size(), 4u);
    EXPECT_LE(latencies.size(), 6u);
}

TEST(Face, NoFrameFitsOneRowAndTallWindowsShowTheDate)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w);

    ChooseNoFrame(w);
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 63; }))
        << ClientGeometry(w).width << "x" << ClientGeometry(w).height;
    EXPECT_EQ(305, ClientGeometry(w).width);
    Screenshot(w, "clock-305-one-row.png", true);

    // Taller than one and a quarter rows: the next style change fits two.
    e2e::Run("xdotool windowsize " + std::to_string(w) + " 305 90");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 90; }));
    ClickAt(w, 150, 30, 3);
    Sleep(400);
    Key("m");  // "&Movable Frame"
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 2 * kRow; }))
        << ClientGeometry(w).height;
    Sleep(300);

    // The date row glows and holds still while the time row ticks.
    const Image before = Capture(w);
    Sleep(1100);
    const Image after = Capture(w);
    const Image dateBefore = Crop(before, 0, kRow + 1, 305, kRow - 1);
    EXPECT_GT(Brightness(dateBefore), 10);
    EXPECT_LT(MeanAbsDiff(dateBefore, Crop(after, 0, kRow + 1, 305, kRow - 1)), 0.5);
    EXPECT_GT(MeanAbsDiff(Crop(before, kSecondsUnitsX, 0, 45, kRow), Crop(after, kSecondsUnitsX, 0, 45, kRow)), 2);
    Screenshot(w, "clock-305.png", true);
}

TEST(Face, ScalesToAWideWindow)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w);
    e2e::Run("xdotool windowsize " + std::to_string(w) + " 1200 420");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).width == 1200; }));
    ChooseNoFrame(w);
    // 1200 / 310 of the images: rows 248 high, two of them.
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 496; })) << ClientGeometry(w).height;
    Sleep(300);
    const Image face = Capture(w);
    EXPECT_GT(Brightness(Crop(face, 0, 0, 1200, 248)), 10);
    EXPECT_GT(Brightness(Crop(face, 0, 249, 1200, 247)), 10);
    // The tubes reach the right edge.
    EXPECT_GT(Brightness(Crop(face, 1200 - 170, 0, 170, 248)), 10);
    Screenshot(w, "clock-1200.png", true);
}
