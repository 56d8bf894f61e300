#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace e2e;

namespace
{
const char* const kAboutTitle = "About GlimClock...";

// The process's visible window with this title, or 0.
unsigned long Titled(const ClockProcess& clock, const std::string& title)
{
    for (unsigned long w : clock.VisibleWindows())
        if (Output("xdotool getwindowname " + std::to_string(w)) == title)
            return w;
    return 0;
}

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

void Screenshot(unsigned long w, const std::string& name)
{
    if (const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR"))
        e2e::Run("import -frame -window " + std::to_string(w) + " '" + std::string(dir) + "/" + name + "'");
}

unsigned long OpenAbout(ClockProcess& clock, unsigned long window)
{
    if (!ClockMenu::Choose(clock.Pid(), window, "a"))
        return 0;
    unsigned long about = 0;
    WaitFor([&] { return (about = Titled(clock, kAboutTitle)) != 0; });
    return about;
}
}  // namespace

TEST(About, SplashComesCentredWithoutButtonBeforeTheClockAndGoesAfterASecond)
{
    ClockProcess clock;
    unsigned long splash = 0;
    ASSERT_TRUE(WaitFor([&] { return (splash = Titled(clock, kAboutTitle)) != 0 || !clock.Running(); },
                        15000, 10));
    ASSERT_NE(0u, splash) << clock.ErrorOutput();
    const double shown = NowSeconds();
    EXPECT_EQ(0u, Titled(clock, "GlimClock")) << "the clock came before the splash";

    // Centred on the screen. The toolkit cannot know the title bar's height
    // before its first window is on screen, so vertically it may centre the
    // window without it.
    const Geometry g = ClientGeometry(splash);
    const std::vector<int> ext = FrameExtents(splash);
    ASSERT_EQ(4u, ext.size());
    const int screenWidth = std::stoi(Output("xwininfo -root | awk '/Width:/ {print $2}'"));
    const int screenHeight = std::stoi(Output("xwininfo -root | awk '/Height:/ {print $2}'"));
    const int frameLeft = g.x - ext[0], frameTop = g.y - ext[2];
    const int frameWidth = g.width + ext[0] + ext[1], frameHeight = g.height + ext[2] + ext[3];
    EXPECT_NEAR(screenWidth / 2.0, frameLeft + frameWidth / 2.0, 2.0);
    EXPECT_NEAR(screenHeight / 2.0, frameTop + frameHeight / 2.0, ext[2] / 2.0 + 2.0);

    Image picture;
    WaitFor([&] { picture = Capture(splash); return Brightness(picture) > 10; }, 2000, 20);
    EXPECT_EQ(0, ButtonPixels(picture)) << "the splash shows a button";
    Screenshot(splash, "splash.png");

    unsigned long main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = Titled(clock, "GlimClock")) != 0; }, 10000, 10));
    const double gone = NowSeconds();
    EXPECT_EQ(0u, Titled(clock, kAboutTitle)) << "the clock came while the splash was still up";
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
            Screenshot(about, "about.png");
            // Moved off the clock, so the clock can be seen ticking behind it.
            e2e::Run("xdotool windowmove " + std::to_string(about) + " 1000 800");
            const Image before = Capture(window);
            EXPECT_TRUE(WaitFor([&] { return MeanAbsDiff(Capture(window), before) > 0.5; }, 3000, 50))
                << "the clock stood still behind the About box";
        }
        e2e::Run("xdotool windowactivate --sync " + std::to_string(about) + " 2>/dev/null");
        way.close(about);
        EXPECT_TRUE(WaitFor([&] { return Titled(clock, kAboutTitle) == 0; }, 5000))
            << "still open";
        ASSERT_TRUE(clock.Running());
    }
}
