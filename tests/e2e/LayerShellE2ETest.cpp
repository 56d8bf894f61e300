#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"
#include "SwaySession.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>

using namespace e2e;

// The clock as a layer surface of headless sway, read from its screenshots:
// sway floats an XWayland window centred above every other whatever it
// asks, so there the clock is a layer surface instead.
namespace
{
// The program's thin border (No Frame): its one light ring.
const uint32_t kThinBorder = 0x9a9a9a;
const uint32_t kBackground = 0x203040;

struct Place
{
    int x, y, width, height;
};

std::string Preferences(const Place& p, bool onTop, bool below, int frameStyle = 2)
{
    std::ostringstream s;
    s << "[INIT]\nAlwaysOnTop=" << onTop << "\nSmallFrame=" << frameStyle
      << "\nDateFormat=2\nWindowLeft=" << p.x << "\nWindowTop=" << p.y
      << "\nWindowRight=" << p.x + p.width << "\nWindowBottom=" << p.y + p.height
      << "\nAllWorkspaces=1\nKeepBelow=" << below << "\n";
    return s.str();
}

// The time row read at a place of a screenshot, or empty where it is not
// wholly inside it.
std::string TimeAt(const Image& screen, const Place& p, int border = 1)
{
    if (screen.Empty() || p.x < 0 || p.y < 0 || p.x + p.width > screen.width ||
        p.y + p.height > screen.height)
        return "";
    return ReadFaceRow(Crop(screen, p.x, p.y, p.width, p.height), 0, border);
}

// Whether the screen shows the clock's time at that place, read in a
// screenshot taken now.
bool ShowsTime(const SwaySession& sway, const Place& p, const std::string& output = "")
{
    const time_t before = time(nullptr);
    const std::string read = TimeAt(sway.Screenshot(output), p);
    const time_t after = time(nullptr);
    for (time_t t = before - 1; t <= after; ++t)
        if (read == TimeRow(t))
            return true;
    return false;
}

// A clock run as the session's user, with these preferences.
struct SwayClock
{
    SwayClock(const SwaySession& sway, const std::string& preferences,
              const std::vector<std::string>& args = {},
              const std::vector<std::string>& extraEnv = {})
        : process(Environment(sway, preferences, extraEnv), args, sway.Launcher())
    {
    }
    static std::vector<std::string> Environment(const SwaySession& sway,
                                                const std::string& preferences,
                                                const std::vector<std::string>& extraEnv)
    {
        sway.WriteHomeFile(".config/GlimClock/GlimClock.conf", preferences);
        std::vector<std::string> env = sway.ClientEnvironment();
        env.push_back("NO_AT_BRIDGE=1");
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        return env;
    }
    ClockProcess process;
};

// A window of another program, tiled by sway over the whole output.
const char kTerminal[] = "org.freedesktop.weston.wayland-terminal";
bool TiledWindowShown(const SwaySession& sway)
{
    return sway.Command("-t get_tree").out.find("\"app_id\": \"" + std::string(kTerminal) +
                                                "\"") != std::string::npos;
}

const Place kSaved{200, 150, 400, 90};
}  // namespace

TEST(LayerShellSway, SavedPlaceKeptAboveATiledWindowWithStayOnTop)
{
    SwaySession sway;
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    SwayClock clock(sway, Preferences(kSaved, true, false));
    // To the pixel: the border's corner at the saved place, the desktop
    // just outside it.
    ASSERT_TRUE(WaitFor([&] { return ShowsTime(sway, kSaved); }, 20000))
        << clock.process.ErrorOutput();
    const Image screen = sway.Screenshot();
    EXPECT_EQ(kThinBorder, screen.At(kSaved.x, kSaved.y));
    EXPECT_EQ(kThinBorder, screen.At(kSaved.x + kSaved.width - 1, kSaved.y + kSaved.height - 1));
    EXPECT_EQ(kBackground, screen.At(kSaved.x - 1, kSaved.y - 1));
    EXPECT_EQ(kBackground, screen.At(kSaved.x + kSaved.width, kSaved.y + kSaved.height));
    // Not a window of sway's: nothing in its tree.
    EXPECT_EQ(std::string::npos, sway.Command("-t get_tree").out.find("GlimClock"));

    sway.Exec("weston-terminal");
    ASSERT_TRUE(WaitFor([&] { return TiledWindowShown(sway); }));
    // Drawn over the tiled window: the time still reads at its place.
    EXPECT_TRUE(WaitFor([&] { return sway.Screenshot().At(kSaved.x - 1, kSaved.y - 1) != kBackground; }));
    EXPECT_TRUE(ShowsTime(sway, kSaved));
    sway.KeepScreenshot("sway-stay-on-top");
    EXPECT_TRUE(clock.process.Running());
}

TEST(LayerShellSway, KeepBelowGoesUnderAWindowAndShowsOnceItIsGone)
{
    SwaySession sway;
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    SwayClock clock(sway, Preferences(kSaved, false, true));
    ASSERT_TRUE(WaitFor([&] { return ShowsTime(sway, kSaved); }, 20000))
        << clock.process.ErrorOutput();

    sway.Exec("weston-terminal");
    ASSERT_TRUE(WaitFor([&] { return TiledWindowShown(sway); }));
    EXPECT_TRUE(WaitFor([&] { return !ShowsTime(sway, kSaved); }));
    sway.KeepScreenshot("sway-keep-below");
    // Two seconds on, still hidden: not a moment before a redraw.
    Sleep(2000);
    EXPECT_FALSE(ShowsTime(sway, kSaved));

    sway.Command("'[app_id=\"" + std::string(kTerminal) + "\"]' kill");
    ASSERT_TRUE(WaitFor([&] { return !TiledWindowShown(sway); }));
    EXPECT_TRUE(WaitFor([&] { return ShowsTime(sway, kSaved); }));
}

TEST(LayerShellSway, DragMovesTheClockAndSaveKeepsTheNewPlace)
{
    SwaySession sway;
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    const std::string preferences = Preferences(kSaved, true, false);
    {
        SwayClock clock(sway, preferences);
        ASSERT_TRUE(WaitFor([&] { return ShowsTime(sway, kSaved); }, 20000))
            << clock.process.ErrorOutput();
        // Pressed in the middle of the face, dragged in steps as a hand does.
        const int fromX = kSaved.x + kSaved.width / 2, fromY = kSaved.y + kSaved.height / 2;
        std::string steps = "move " + std::to_string(fromX) + " " + std::to_string(fromY) +
                            " wait 100 press wait 100";
        for (int step = 1; step <= 10; ++step)
            steps += " move " + std::to_string(fromX + 13 * step) + " " +
                     std::to_string(fromY + 7 * step) + " wait 30";
        ASSERT_TRUE(sway.Pointer(steps + " release"));
        const Place moved{kSaved.x + 130, kSaved.y + 70, kSaved.width, kSaved.height};
        EXPECT_TRUE(WaitFor([&] { return ShowsTime(sway, moved); }))
            << "not at " << moved.x << "," << moved.y;
        sway.KeepScreenshot("sway-dragged");

        // The click gave the clock the keyboard: Ctrl+S saves.
        sway.AsUser("wtype -M ctrl s -m ctrl");
        const std::string file = sway.Home() + "/.config/GlimClock/GlimClock.conf";
        EXPECT_TRUE(WaitFor([&] {
            const std::string saved = ReadFile(file);
            return saved.find("WindowLeft=" + std::to_string(moved.x) + "\n") != std::string::npos &&
                   saved.find("WindowTop=" + std::to_string(moved.y) + "\n") != std::string::npos;
        })) << ReadFile(file);
    }
    // The next start puts it back there.
    const std::string saved = ReadFile(sway.Home() + "/.config/GlimClock/GlimClock.conf");
    SwayClock again(sway, saved);
    const Place moved{kSaved.x + 130, kSaved.y + 70, kSaved.width, kSaved.height};
    EXPECT_TRUE(WaitFor([&] { return ShowsTime(sway, moved); }, 20000))
        << again.process.ErrorOutput();
}

// Where sway runs XWayland too, the clock takes the layer surface unless
// told to use X11, by its option or by GDK's own variable.
TEST(LayerShellSway, X11OptionAndGdkBackendTakeXWaylandInstead)
{
    SwaySession sway(true);
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    const std::string display = sway.XDisplay();
    ASSERT_FALSE(display.empty());
    const auto xwaylandClock = [&] {
        const std::string tree = sway.Command("-t get_tree").out;
        return tree.find("\"shell\": \"xwayland\"") != std::string::npos &&
               tree.find("\"name\": \"GlimClock\"") != std::string::npos;
    };
    {
        SwayClock clock(sway, Preferences(kSaved, true, false), {}, {"DISPLAY=" + display});
        ASSERT_TRUE(WaitFor([&] { return ShowsTime(sway, kSaved); }, 20000))
            << clock.process.ErrorOutput();
        EXPECT_FALSE(xwaylandClock());
    }
    const struct
    {
        const char* what;
        std::vector<std::string> args, env;
    } ways[] = {
        {"--x11", {"--x11"}, {"DISPLAY=" + display}},
        {"GDK_BACKEND=x11", {}, {"DISPLAY=" + display, "GDK_BACKEND=x11"}},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(WaitFor([&] { return !xwaylandClock(); }));
        SwayClock clock(sway, Preferences(kSaved, true, false), way.args, way.env);
        EXPECT_TRUE(WaitFor([&] { return xwaylandClock(); }, 20000)) << clock.process.ErrorOutput();
    }
}
