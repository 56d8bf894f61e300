#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "XView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace e2e;

namespace
{
const char* const kAboutTitle = "About GlimClock...";

// The light grey of a push button: nothing else in the About box's lower
// third (gradient, green licence text) is close to it.
int ButtonPixels(const Image& image)
{
    int count = 0;
    for (int y = image.height * 2 / 3; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const uint32_t p = image.At(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 190 && std::abs(r - g) < 12 && std::abs(g - b) < 12)
                ++count;
        }
    return count;
}

unsigned long OpenAbout(ClockProcess& clock, unsigned long window)
{
    if (!ClockMenu::Choose(clock.Pid(), window, "a"))
        return 0;
    unsigned long about = 0;
    WaitFor([&] { return (about = clock.WindowTitled(kAboutTitle)) != 0; });
    return about;
}
}  // namespace

TEST(About, SplashComesCentredWithoutButtonBeforeTheClockAndGoesAfterASecond)
{
    XView x;
    ClockProcess clock;
    unsigned long splash = 0;
    ASSERT_TRUE(WaitFor([&] { return (splash = x.Find(clock.Pid(), kAboutTitle)) != 0 || !clock.Running(); },
                        20000, 5));
    ASSERT_NE(0u, splash) << clock.ErrorOutput();
    const double shown = NowSeconds();
    EXPECT_EQ(0u, x.Find(clock.Pid(), "GlimClock")) << "the clock came before the splash";

    // Centred on the screen, once the window manager has framed it and its
    // size has settled: on a cold start the toolkit may map it larger for a
    // moment before giving it its own size, in the same place. The toolkit
    // cannot know the title bar's height before its first window is on
    // screen, so vertically it may centre the window without it.
    XView::Placement p;
    WaitFor([&] {
        const XView::Placement before = x.Place(splash);
        Sleep(150);
        p = x.Place(splash);
        return p.extents.size() == 4 && p.x == before.x && p.y == before.y &&
               p.width == before.width && p.height == before.height;
    }, 900, 5);
    ASSERT_EQ(4u, p.extents.size());
    const std::vector<long>& ext = p.extents;
    EXPECT_NEAR(x.ScreenWidth() / 2.0, p.x - ext[0] + (p.width + ext[0] + ext[1]) / 2.0, 2.0);
    EXPECT_NEAR(x.ScreenHeight() / 2.0, p.y - ext[2] + (p.height + ext[2] + ext[3]) / 2.0,
                ext[2] / 2.0 + 2.0);

    Image picture;
    WaitFor([&] { picture = Capture(splash); return Brightness(picture) > 10 || picture.Empty(); },
            900, 5);
    ASSERT_FALSE(picture.Empty()) << "the splash went before it could be seen";
    EXPECT_EQ(0, ButtonPixels(picture)) << "the splash shows a button";
    Screenshot(splash, "splash.png", true);

    unsigned long main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = x.Find(clock.Pid(), "GlimClock")) != 0; }, 15000, 5));
    const double gone = NowSeconds();
    EXPECT_EQ(0u, x.Find(clock.Pid(), kAboutTitle)) << "the clock came while the splash was still up";
    EXPECT_GT(gone - shown, 0.8) << "the splash went too early";
    EXPECT_TRUE(clock.Running());
}

TEST(About, CommandOpensTheBoxWithItsButtonWhileTheClockTicksAndEveryWayClosesIt)
{
    ClockProcess clock;
    const unsigned long window = clock.Window();
    ASSERT_NE(0u, window) << clock.ErrorOutput();

    struct Way
    {
        const char* name;
        std::function<void(unsigned long about)> close;
    };
    const Way ways[] = {
        {"OK button",
         [](unsigned long about) {
             const Geometry g = ClientGeometry(about);
             ClickAt(about, g.width / 2, g.height - 30, 1);
         }},
        {"Return", [](unsigned long) { Key("Return"); }},
        {"Escape", [](unsigned long) { Key("Escape"); }},
        {"close box", [](unsigned long about) { e2e::Run("wmctrl -i -c " + std::to_string(about)); }},
    };
    bool first = true;
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        const unsigned long about = OpenAbout(clock, window);
        ASSERT_NE(0u, about);
        Image picture;
        WaitFor([&] { picture = Capture(about); return ButtonPixels(picture) > 0; }, 3000, 20);
        EXPECT_GT(ButtonPixels(picture), 200) << "no OK button";
        if (first)
        {
            first = false;
            Screenshot(about, "about.png", true);
            // Moved off the clock, so the clock can be seen ticking behind it.
            e2e::Run("xdotool windowmove " + std::to_string(about) + " 1000 800");
            const Image before = Capture(window);
            EXPECT_TRUE(WaitFor([&] { return MeanAbsDiff(Capture(window), before) > 0.5; }, 3000, 50))
                << "the clock stood still behind the About box";
        }
        e2e::Run("xdotool windowactivate --sync " + std::to_string(about) + " 2>/dev/null");
        way.close(about);
        EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled(kAboutTitle) == 0; }, 5000))
            << "still open";
        ASSERT_TRUE(clock.Running());
    }
}
