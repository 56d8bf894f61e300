// Monitors that change under the running clock. Runs on Xorg's dummy driver
// (desktop-session.sh --xorg), whose outputs and modes xrandr can change.
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;
namespace fs = std::filesystem;

namespace
{
std::string ConfigPath()
{
    return std::string(std::getenv("HOME")) + "/.config/GlimClock/GlimClock.conf";
}

std::string Text(const Geometry& g)
{
    return std::to_string(g.x) + "," + std::to_string(g.y) + " " + std::to_string(g.width) + "x" +
           std::to_string(g.height);
}

bool At(unsigned long window, int x, int y, int width, int height)
{
    const Geometry o = OuterGeometry(window);
    return o.x == x && o.y == y && o.width == width && o.height == height;
}

int Monitors()
{
    const std::string list = Output("xrandr --listmonitors | head -n1");
    return list.rfind("Monitors: ", 0) == 0 ? std::atoi(list.c_str() + 10) : -1;
}

// What the clock and the display look like, for a failure's message.
std::string Seen(unsigned long window)
{
    return Text(OuterGeometry(window)) + " on " + Output("xrandr --listmonitors | tr '\\n' ' '");
}

// A loaded machine may take its time to pass a display change on.
constexpr int kChangeMs = 30000;

bool Xrandr(const std::string& args)
{
    return Run("xrandr " + args + " 2>&1").status == 0;
}

// Each monitor's rectangle, as the X server lists them.
std::vector<Geometry> MonitorRects()
{
    std::vector<Geometry> rects;
    const std::string list = Output("xrandr --listmonitors");
    static const std::regex monitor(R"((\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+))");
    for (std::sregex_iterator m(list.begin(), list.end(), monitor), end; m != end; ++m)
        rects.push_back({std::stoi((*m)[3]), std::stoi((*m)[4]), std::stoi((*m)[1]), std::stoi((*m)[2])});
    return rects;
}

// Whether every pixel of the window, with what the window manager drew
// around it, lies on some monitor.
bool InSight(unsigned long window)
{
    const Geometry o = OuterGeometry(window);
    const std::vector<Geometry> monitors = MonitorRects();
    if (o.width <= 0 || o.height <= 0)
        return false;
    for (int y = o.y; y < o.y + o.height; ++y)
        for (int x = o.x; x < o.x + o.width; ++x)
        {
            bool seen = false;
            for (const Geometry& m : monitors)
                seen = seen || (x >= m.x && x < m.x + m.width && y >= m.y && y < m.y + m.height);
            if (!seen)
                return false;
        }
    return true;
}

bool Within(const Geometry& o, const Geometry& area)
{
    return o.x >= area.x && o.y >= area.y && o.x + o.width <= area.x + area.width &&
           o.y + o.height <= area.y + area.height;
}

// The screen's size and an output's place ("1024x768+1024+0", empty while
// it is off) as the X server last knew them. Unlike xrandr's other queries
// these do not make the server probe its outputs again, which would change
// what the toolkit is told of them.
std::string ScreenSize()
{
    return Output("xrandr --current | sed -n 's/.*current \\([0-9]* x [0-9]*\\).*/\\1/p'");
}

std::string OutputPlace(const std::string& output)
{
    return Output("xrandr --current | sed -n 's/^" + output +
                  " [a-z]* \\(primary \\)\\?\\([0-9]*x[0-9]*+[0-9]*+[0-9]*\\).*/\\2/p'");
}

// Preferences saved with the clock on the second monitor, two rows of tubes
// under openbox's title bar; the file's text, to check it stays unchanged.
std::string SaveOnTheSecondMonitor()
{
    const std::string file =
        "[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nDateFormat=0\nWindowLeft=1900\nWindowTop=300\n"
        "WindowRight=2300\nWindowBottom=485\n";
    fs::create_directories(fs::path(ConfigPath()).parent_path());
    std::ofstream(ConfigPath(), std::ios::binary) << file;
    return file;
}

// Leaves the next test of the session the display desktop-session.sh made:
// one monitor of 1600 x 1200.
struct DisplayAsStarted
{
    ~DisplayAsStarted() { Xrandr("--output DUMMY1 --off --output DUMMY0 --mode 1600x1200 --fb 1600x1200"); }
};
}  // namespace

TEST(DisplayChange, ClockOnAMonitorThatGoesAwayComesBackIntoSight)
{
    ASSERT_EQ(1, Monitors()) << "a display of one monitor, DUMMY0 at 1600 x 1200";
    PaintBackground(0x30506e);
    // A second monitor to the right of the first.
    Xrandr("--addmode DUMMY1 1024x768");
    ASSERT_TRUE(Xrandr("--output DUMMY1 --mode 1024x768 --right-of DUMMY0"));
    ASSERT_TRUE(WaitFor([] { return Monitors() == 2; }));

    // Kept to the pixel there under openbox.
    const std::string file = SaveOnTheSecondMonitor();
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    EXPECT_TRUE(WaitFor([&] { return At(w, 1900, 300, 400, 185); })) << Text(OuterGeometry(w));
    Sleep(500);
    ASSERT_TRUE(At(w, 1900, 300, 400, 185)) << Text(OuterGeometry(w));
    // Only the clock in the pictures, not the tray's warning.
    e2e::Run("dunstctl close-all");
    Screenshot(RootWindowId(), "monitor-gone-before.png");

    // The second monitor is unplugged. On no monitor now, the clock is
    // centred on the first; but openbox may have pulled its edge back onto
    // the screen first, and from there the least move is to the edge.
    ASSERT_TRUE(Xrandr("--output DUMMY1 --off"));
    EXPECT_TRUE(WaitFor([&] { return At(w, 600, 507, 400, 185) || At(w, 1200, 300, 400, 185); },
                        kChangeMs))
        << Seen(w);
    Screenshot(RootWindowId(), "monitor-gone-after.png");

    // The resolution drops under a clock in the bottom right corner.
    e2e::Run("xdotool windowmove " + std::to_string(w) + " 1150 1000");
    ASSERT_TRUE(WaitFor([&] { return At(w, 1150, 1000, 400, 185); })) << Text(OuterGeometry(w));
    ASSERT_TRUE(Xrandr("--output DUMMY0 --mode 1280x800"));
    const auto back = [&] { return At(w, 440, 307, 400, 185) || At(w, 880, 615, 400, 185); };
    EXPECT_TRUE(WaitFor(back, kChangeMs)) << Seen(w);
    Screenshot(RootWindowId(), "resolution-drop-after.png");

    Sleep(500);
    EXPECT_TRUE(back()) << Seen(w);
    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(file, ReadFile(ConfigPath())) << "the preferences change only when saved";
}

// A clock the user moved onto a second monitor, by a route the toolkit does
// not see (xdotool here, a window manager's own move elsewhere), after the
// display had already changed twice under it; that monitor is then switched
// off while the screen keeps its size. The window manager may pull the clock
// back only far enough to show an edge of it: the clock must come wholly
// onto the monitor that is left.
TEST(DisplayChange, ClockMovedOntoAMonitorThatIsSwitchedOff)
{
    // One monitor of 1920 x 1080, a mode the dummy driver lacks. Until a
    // query makes the server probe its outputs, the second one, once on,
    // stays listed as disconnected: GDK then leaves its monitor out, the X
    // server and most window managers do not.
    DisplayAsStarted restore;
    Xrandr("--newmode 1920x1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync");
    Xrandr("--addmode DUMMY0 1920x1080");
    ASSERT_TRUE(Xrandr("--output DUMMY1 --off --output DUMMY0 --mode 1920x1080 --fb 1920x1080"))
        << Output("xrandr --current");
    ASSERT_TRUE(WaitFor([] { return OutputPlace("DUMMY1").empty() && ScreenSize() == "1920 x 1080"; }))
        << Output("xrandr --current");

    // Saved near the bottom right corner of that monitor.
    const std::string file =
        "[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nDateFormat=0\nWindowLeft=1500\nWindowTop=880\n"
        "WindowRight=1900\nWindowBottom=1065\n";
    fs::create_directories(fs::path(ConfigPath()).parent_path());
    std::ofstream(ConfigPath(), std::ios::binary) << file;
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_TRUE(WaitFor([&] {
        const Geometry o = OuterGeometry(w);
        return o.x >= 960 && o.y >= 540;
    })) << Seen(w);

    // The mode drops: the clock's place is off the screen now.
    ASSERT_TRUE(Xrandr("--output DUMMY0 --mode 800x600"));
    ASSERT_TRUE(WaitFor([] { return ScreenSize() == "800 x 600"; })) << ScreenSize();
    EXPECT_TRUE(WaitFor([&] { return InSight(w); }, kChangeMs)) << Seen(w);

    // Two monitors side by side, and the clock moved onto the second. mutter
    // puts monitors it finds at their preferred mode, 1600 x 1200 here: under
    // it they start so, and it leaves the layout alone.
    const char* wm = std::getenv("GLIM_WM");
    const bool preferred = wm && std::string(wm) == "mutter";
    const int width = preferred ? 1600 : 1024, height = preferred ? 1200 : 768;
    const std::string mode = std::to_string(width) + "x" + std::to_string(height);
    const std::string screen = std::to_string(2 * width) + "x" + std::to_string(height);
    Xrandr("--addmode DUMMY1 " + mode);
    ASSERT_TRUE(Xrandr("--output DUMMY0 --mode " + mode + " --output DUMMY1 --mode " + mode +
                       " --right-of DUMMY0 --fb " + screen));
    ASSERT_TRUE(WaitFor([&] {
        return ScreenSize() == std::to_string(2 * width) + " x " + std::to_string(height) &&
               OutputPlace("DUMMY1") == mode + "+" + std::to_string(width) + "+0";
    })) << Output("xrandr --current");
    const Geometry second{width, 0, width, height};
    const std::string move =
        "xdotool windowmove " + std::to_string(w) + " " + std::to_string(width + 376) + " 300";
    const Geometry before = OuterGeometry(w);
    e2e::Run(move);
    ASSERT_TRUE(WaitFor([&] {
        const Geometry o = OuterGeometry(w);
        return o.x != before.x || o.y != before.y;
    })) << Seen(w);
    if (!Within(OuterGeometry(w), second))
    {
        // A window manager that lists the monitors as GDK does (xfwm4)
        // holds the clock to the first until the server has probed.
        Output("xrandr --listmonitors");
        e2e::Run(move);
    }
    ASSERT_TRUE(WaitFor([&] { return Within(OuterGeometry(w), second); })) << Seen(w);

    // The second monitor is switched off; the screen stays as wide.
    const CommandResult off = e2e::Run("xrandr --fb " + screen + " --output DUMMY1 --off 2>&1");
    ASSERT_EQ(0, off.status) << off.out << Output("xrandr --current");
    ASSERT_TRUE(WaitFor([] { return OutputPlace("DUMMY1").empty(); })) << Output("xrandr --current");
    ASSERT_EQ(std::to_string(2 * width) + " x " + std::to_string(height), ScreenSize());
    EXPECT_TRUE(WaitFor([&] { return InSight(w); }, kChangeMs)) << Seen(w);

    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(file, ReadFile(ConfigPath())) << "the preferences change only when saved";
}

// The screen keeps its size (xrandr --fb, as some display tools and docks
// do) while its monitors change under the clock: no window manager has cause
// to move it, and the clock must see to it itself. One session per window
// manager. The second monitor starts at the mode mutter would give it, so
// that it leaves the layout alone.
TEST(DisplayChange, MonitorsChangeWhileTheScreenKeepsItsSize)
{
    ASSERT_EQ(1, Monitors()) << "a display of one monitor, DUMMY0 at 1600 x 1200";
    for (const char* mode : {"1600x1200", "1024x768"})
        Xrandr(std::string("--addmode DUMMY1 ") + mode);
    ASSERT_TRUE(Xrandr("--output DUMMY1 --mode 1600x1200 --right-of DUMMY0"));
    ASSERT_TRUE(WaitFor([] { return Monitors() == 2; }));
    ASSERT_EQ("3200 x 1200", ScreenSize());
    const Geometry second{1600, 0, 1600, 1200};

    const std::string file = SaveOnTheSecondMonitor();
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_TRUE(WaitFor([&] { return Within(OuterGeometry(w), second); })) << Seen(w);

    // The second monitor is switched off; the screen stays as wide.
    ASSERT_TRUE(Xrandr("--output DUMMY1 --off --fb 3200x1200"));
    ASSERT_TRUE(WaitFor([] { return Monitors() == 1; }));
    ASSERT_EQ("3200 x 1200", ScreenSize());
    EXPECT_TRUE(WaitFor([&] { return InSight(w); }, kChangeMs)) << Seen(w);

    // Back on, and the clock moved low on it, where a smaller mode of that
    // monitor no longer reaches.
    ASSERT_TRUE(Xrandr("--output DUMMY1 --mode 1600x1200 --right-of DUMMY0 --fb 3200x1200"));
    ASSERT_TRUE(WaitFor([] { return Monitors() == 2; }));
    e2e::Run("xdotool windowmove " + std::to_string(w) + " 2400 700");
    ASSERT_TRUE(WaitFor([&] {
        const Geometry o = OuterGeometry(w);
        return Within(o, second) && (o.x + o.width > 2624 || o.y + o.height > 768);
    })) << Seen(w);
    ASSERT_TRUE(Xrandr("--output DUMMY1 --mode 1024x768 --fb 3200x1200"));
    ASSERT_TRUE(WaitFor([] {
        for (const Geometry& m : MonitorRects())
            if (m.x == 1600 && m.width == 1024)
                return true;
        return false;
    })) << Output("xrandr --listmonitors");
    ASSERT_EQ("3200 x 1200", ScreenSize());
    EXPECT_TRUE(WaitFor([&] { return InSight(w); }, kChangeMs)) << Seen(w);

    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(file, ReadFile(ConfigPath())) << "the preferences change only when saved";
}
