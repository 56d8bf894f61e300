#include "Background.h"
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace e2e;

namespace
{
// At 305 logical pixels wide the first colon cell starts at 2 x 44 and is
// 21 wide; colons never change, so faces of two processes compare there.
const int kColonX = 88;
const int kColonWidth = 21;
const int kColonHeight = 60;

struct Shot
{
    Geometry client;
    Image face;
};

// The clock's face at a display scale, once it glows.
Shot FaceAt(int scale, const std::string& name)
{
    ClockProcess clock({"GDK_SCALE=" + std::to_string(scale)});
    const unsigned long w = clock.Window();
    Shot shot;
    if (!w)
        return shot;
    WaitFor([&] {
        const Image colon = Crop(Capture(w), kColonX * scale, 0, kColonWidth * scale, kColonHeight * scale);
        return !colon.Empty() && Brightness(colon) > 10;
    });
    shot.client = ClientGeometry(w);
    shot.face = Capture(w);
    Screenshot(w, name);
    return shot;
}

// Each 2 x 2 block averaged into one pixel.
Image HalfSize(const Image& image)
{
    Image half;
    half.width = image.width / 2;
    half.height = image.height / 2;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
        {
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8)
            {
                unsigned sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (image.At(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                out |= ((sum + 2) / 4) << shift;
            }
            half.pixels.push_back(out);
        }
    return half;
}

// Of the 2 x 2 blocks with some glow, the share whose four pixels differ:
// an enlarged half-size picture has none.
double ShareOfDetailedBlocks(const Image& image)
{
    int lit = 0;
    int detailed = 0;
    for (int y = 0; y + 1 < image.height; y += 2)
        for (int x = 0; x + 1 < image.width; x += 2)
        {
            int spread = 0;
            int glow = 0;
            for (int shift = 0; shift <= 16; shift += 8)
            {
                int lo = 255, hi = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        const int v = (image.At(x + dx, y + dy) >> shift) & 0xFF;
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                spread = std::max(spread, hi - lo);
                glow = std::max(glow, hi);
            }
            if (glow > 40)
            {
                ++lit;
                detailed += spread > 6;
            }
        }
    return lit ? static_cast<double>(detailed) / lit : 0.0;
}
}  // namespace

TEST(HiDpi, DoubleScaleDrawsTheSameFaceAtEveryDevicePixel)
{
    const Shot one = FaceAt(1, "clock-scale1.png");
    const Shot two = FaceAt(2, "clock-scale2.png");
    ASSERT_FALSE(one.face.Empty());
    ASSERT_FALSE(two.face.Empty());

    // Same logical window: twice the device pixels each way.
    EXPECT_EQ(305, one.client.width);
    EXPECT_EQ(2 * one.client.width, two.client.width);
    EXPECT_EQ(2 * one.client.height, two.client.height);

    const Image colon1 = Crop(one.face, kColonX, 0, kColonWidth, kColonHeight);
    const Image colon2 = Crop(two.face, 2 * kColonX, 0, 2 * kColonWidth, 2 * kColonHeight);
    // The same picture in the same place ...
    const double diff = MeanAbsDiff(colon1, HalfSize(colon2));
    RecordProperty("colon_diff_to_scale1", std::to_string(diff));
    EXPECT_LT(diff, 8.0);
    // ... drawn with detail of its own, not pixels doubled.
    const double share = ShareOfDetailedBlocks(colon2);
    RecordProperty("detailed_block_share", std::to_string(share));
    EXPECT_GT(share, 0.3);
}

TEST(HiDpi, DoubleScaleSnapsToTheSameRows)
{
    ClockProcess clock({"GDK_SCALE=2"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w);
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "n"));  // "&No Frame": one row of 63
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 2 * 63; })) << ClientGeometry(w).height;
    EXPECT_EQ(2 * 305, ClientGeometry(w).width);
}

namespace
{
// A window the clock opens from its context menu, captured once it is drawn
// and holds still.
Shot DialogAt(int scale, const char* key, const std::string& title, const std::string& name)
{
    ClockProcess clock({"GDK_SCALE=" + std::to_string(scale)});
    Shot shot;
    const unsigned long w = clock.Window();
    if (!w || !ClockMenu::Choose(clock.Pid(), w, key))
        return shot;
    unsigned long dialog = 0;
    if (!WaitFor([&] { return (dialog = clock.WindowTitled(title)) != 0; }))
        return shot;
    WaitFor([&] {
        const Image first = Capture(dialog);
        Sleep(200);
        shot.face = Capture(dialog);
        return !shot.face.Empty() && Brightness(shot.face) > 10 &&
               MeanAbsDiff(first, shot.face) < 0.2;
    });
    shot.client = ClientGeometry(dialog);
    Screenshot(dialog, name);
    return shot;
}
}  // namespace

TEST(HiDpi, DoubleScaleDrawsTheStopwatchAndAboutPicturesAtEveryDevicePixel)
{
    struct Area
    {
        const char* name;
        int x, y, width, height;  // logical pixels
    };
    struct Case
    {
        const char* key;    // its item in the context menu
        const char* title;
        const char* shot;   // file name stem of the screenshots
        std::vector<Area> pictures;
    };
    const Case cases[] = {
        {"w", "Stopwatch", "stopwatch", {{"display", 20, 0, 236, 40}}},
        {"a", "About GlimClock...", "about", {{"icon", 34, 24, 32, 32}, {"logo", 20, 72, 60, 62}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        const Shot one = DialogAt(1, c.key, c.title, std::string(c.shot) + "-scale1.png");
        const Shot two = DialogAt(2, c.key, c.title, std::string(c.shot) + "-scale2.png");
        ASSERT_FALSE(one.face.Empty());
        ASSERT_FALSE(two.face.Empty());
        EXPECT_EQ(2 * one.client.width, two.client.width);
        EXPECT_EQ(2 * one.client.height, two.client.height);
        for (const Area& a : c.pictures)
        {
            SCOPED_TRACE(a.name);
            const Image part1 = Crop(one.face, a.x, a.y, a.width, a.height);
            const Image part2 = Crop(two.face, 2 * a.x, 2 * a.y, 2 * a.width, 2 * a.height);
            // The same picture in the same place, with detail of its own. A
            // picture enlarged from its 1x pixels has none; the logo, mostly a
            // smooth disc, has less than tubes.
            const double diff = MeanAbsDiff(part1, HalfSize(part2));
            const double share = ShareOfDetailedBlocks(part2);
            RecordProperty(std::string(c.shot) + "_" + a.name + "_diff", std::to_string(diff));
            RecordProperty(std::string(c.shot) + "_" + a.name + "_share", std::to_string(share));
            EXPECT_LT(diff, 8.0);
            EXPECT_GT(share, 0.15);
        }
    }
}

namespace
{
// The colon cell of the face, in device pixels at this scale, once its glow
// shows.
Image ColonAt(unsigned long w, int scale)
{
    return Crop(Capture(w), kColonX * scale, 0, kColonWidth * scale, kColonHeight * scale);
}
}  // namespace

// A desktop's display settings change the scale of running programs through
// XSETTINGS; the face must follow at once, drawn anew at the new resolution.
TEST(HiDpi, ScaleChangedWhileRunningRedrawsAtTheNewScale)
{
    const std::string config = std::string(std::getenv("HOME")) + "/xsettingsd.conf";
    const auto setScale = [&](int scale) {
        std::ofstream(config) << "Gdk/WindowScalingFactor " << scale << "\n";
    };
    setScale(1);
    Background settings("exec xsettingsd -c '" + config + "'");
    ASSERT_TRUE(WaitFor([] { return SelectionOwned("_XSETTINGS_S0"); })) << "xsettingsd did not start";

    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_EQ(305, ClientGeometry(w).width);
    Image colon1;
    ASSERT_TRUE(WaitFor([&] { colon1 = ColonAt(w, 1); return Brightness(colon1) > 10; }));

    for (const int scale : {2, 1})
    {
        SCOPED_TRACE("scale " + std::to_string(scale));
        setScale(scale);
        settings.Signal(SIGHUP);
        EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).width == 305 * scale; }))
            << ClientGeometry(w).width;
        // The same colon, at every device pixel: like the first picture when
        // halved, with detail of its own.
        double diff = 0, share = 0;
        EXPECT_TRUE(WaitFor([&] {
            const Image colon = ColonAt(w, scale);
            if (colon.Empty())
                return false;
            if (scale == 1)
                return (diff = MeanAbsDiff(colon1, colon)) < 8.0;
            diff = MeanAbsDiff(colon1, HalfSize(colon));
            share = ShareOfDetailedBlocks(colon);
            return diff < 8.0 && share > 0.3;
        })) << "difference " << diff << ", detailed share " << share;
    }
    EXPECT_TRUE(clock.Running());
}
