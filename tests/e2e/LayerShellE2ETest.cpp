#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"
#include "SwaySession.h"

#include "display/logic/TubeLayout.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "tubes/tube_colon.xpm"
#include "tubes/tube_digit0.xpm"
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

// One row of tubes high at that width, as the clock fits a frameless style.
const Place kSaved{200, 150, 400, 83};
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

        // A click gives the clock the keyboard: Ctrl+S saves. The clock's
        // notices (no tray here; the save) are windows of their own that
        // take the keyboard when they appear, so the clock is clicked again
        // before each try.
        const std::string click = "move " + std::to_string(moved.x + 200) + " " +
                                  std::to_string(moved.y + 40) + " wait 50 press release wait 100";
        const std::string file = sway.Home() + "/.config/GlimClock/GlimClock.conf";
        const auto savedThere = [&] {
            const std::string saved = ReadFile(file);
            return saved.find("WindowLeft=" + std::to_string(moved.x) + "\n") != std::string::npos &&
                   saved.find("WindowTop=" + std::to_string(moved.y) + "\n") != std::string::npos;
        };
        for (int attempt = 0; attempt < 5 && !savedThere(); ++attempt)
        {
            sway.Pointer(click);
            sway.AsUser("wtype -M ctrl s -m ctrl");
            WaitFor(savedThere, 2000);
        }
        EXPECT_TRUE(savedThere()) << ReadFile(file);
        // And Shift+F10 opens the menu at the clock's corner, over the face.
        const auto menuShown = [&] {
            const Image screen = sway.Screenshot();
            return !screen.Empty() &&
                   Brightness(Crop(screen, moved.x + 20, moved.y + 20, 100, 40)) > 200;
        };
        for (int attempt = 0; attempt < 5 && !menuShown(); ++attempt)
        {
            sway.Pointer(click);
            sway.AsUser("wtype -M shift -k F10 -m shift");
            WaitFor(menuShown, 2000);
        }
        EXPECT_TRUE(menuShown());
        sway.KeepScreenshot("sway-menu-key");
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

namespace
{
// The program's sizing border: three rings from light to dark.
const uint32_t kSizingBorder[] = {0x9a9a9a, 0x5e5e5e, 0x303030};

// The height of the clock whose top-left corner is at (x, y): down its left
// border to the desktop.
int HeightAt(const Image& screen, int x, int y)
{
    int bottom = y;
    while (bottom < screen.height && screen.At(x, bottom) != kBackground)
        ++bottom;
    return bottom - y;
}

// Two rows of tubes at this width, as the clock fits its height to them.
int TwoRowsHigh(int width)
{
    int digitWidth = 0, tubeHeight = 0, colonWidth = 0, ignored = 0;
    std::istringstream(tube_digit0_xpm[0]) >> digitWidth >> tubeHeight;
    std::istringstream(tube_colon_xpm[0]) >> colonWidth >> ignored;
    return TubeLayout::FitClockRows(width, 1000, digitWidth, colonWidth, tubeHeight).clientHeight;
}
}  // namespace

// A layer surface has no window manager's frame: the movable and standard
// frames both show the program's sizing border, No Frame its thin one; each
// change of style from the menu snaps the height to whole rows.
TEST(LayerShellSway, FrameStylesFromTheMenuDrawTheirOwnBorderAndSnapTheHeight)
{
    SwaySession sway;
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    // A little more than two rows high.
    const Place shown{kSaved.x, kSaved.y, kSaved.width, TwoRowsHigh(kSaved.width) + 5};
    SwayClock clock(sway, Preferences(shown, true, false, 0));  // Movable Frame
    ASSERT_TRUE(WaitFor([&] {
        const Image screen = sway.Screenshot();
        return !screen.Empty() && screen.At(shown.x + 2, shown.y + 2) == kSizingBorder[2];
    }, 20000)) << clock.process.ErrorOutput();
    Image screen = sway.Screenshot();
    for (int ring = 0; ring < 3; ++ring)
        EXPECT_EQ(kSizingBorder[ring], screen.At(shown.x + ring, shown.y + 40)) << ring;
    EXPECT_EQ(shown.height, HeightAt(screen, shown.x, shown.y));
    const std::string region = std::to_string(shown.x - 10) + "," + std::to_string(shown.y - 10) +
                               " " + std::to_string(shown.width + 20) + "x" +
                               std::to_string(shown.height + 20);
    sway.KeepScreenshot("sway-frame-0-movable", region);

    // The menu's first items, a row each, below where it opens.
    const struct
    {
        int row;
        const char* name;
        int border;
    } styles[] = {{2, "no-frame", 1}, {1, "standard-frame", 3}, {0, "movable-frame", 3}};
    const int rowHeight = 26, firstRow = 16;
    const int rows = TwoRowsHigh(kSaved.width);
    int shot = 1;
    for (const auto& style : styles)
    {
        SCOPED_TRACE(style.name);
        const int x = shown.x + 200, y = shown.y + 30;
        ASSERT_TRUE(sway.Pointer("move " + std::to_string(x) + " " + std::to_string(y) +
                                 " wait 100 right wait 600 move " + std::to_string(x + 60) + " " +
                                 std::to_string(y + firstRow + style.row * rowHeight) +
                                 " wait 100 press release"));
        EXPECT_TRUE(WaitFor([&] {
            screen = sway.Screenshot();
            return HeightAt(screen, shown.x, shown.y) == rows &&
                   (style.border == 3) == (screen.At(shown.x + 2, shown.y + 20) == kSizingBorder[2]);
        })) << "height " << HeightAt(screen, shown.x, shown.y) << ", two rows " << rows;
        for (int ring = 0; ring < style.border; ++ring)
            EXPECT_EQ(kSizingBorder[ring], screen.At(shown.x + ring, shown.y + 20)) << ring;
        // Both rows read, the date's groups whole.
        const Image face = Crop(screen, shown.x, shown.y, kSaved.width, rows);
        EXPECT_EQ(std::string::npos, ReadFaceRow(face, 0, style.border).find('?'));
        EXPECT_EQ(std::string::npos, ReadFaceRow(face, 1, style.border).find('?'));
        sway.KeepScreenshot("sway-frame-" + std::to_string(shot++) + "-" + style.name, region);
    }
    EXPECT_TRUE(clock.process.Running());
}

// Opacity on a layer surface: two clocks of one process, showing the same
// time, one opaque and one at 50 %, which sway blends with the output's
// background.
TEST(LayerShellSway, OpacityBlendsTheClockWithWhatIsBeneath)
{
    SwaySession sway;
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    const Place opaque{kSaved.x, kSaved.y, kSaved.width, TwoRowsHigh(kSaved.width)};
    const Place blended{kSaved.x + kSaved.width + 50, kSaved.y, kSaved.width, opaque.height};
    std::string second = Preferences(blended, true, false);
    second.replace(second.find("[INIT]"), 6, "[Clock2/INIT]");
    SwayClock clock(sway, Preferences(opaque, true, false) + second + "Opacity=50\n");
    ASSERT_TRUE(WaitFor([&] { return ShowsTime(sway, opaque); }, 20000))
        << clock.process.ErrorOutput();
    const auto face = [](const Image& screen, const Place& p) {
        return screen.Empty() ? screen : Crop(screen, p.x, p.y, p.width, p.height);
    };
    // The same face in both, unless a new minute came between their drawings.
    size_t compared = 0;
    double share = 0;
    ASSERT_TRUE(WaitFor([&] {
        const Image screen = sway.Screenshot();
        const Image shown = face(screen, opaque);
        share = ShareBlended(shown, shown, face(screen, blended), kBackground, 50, compared);
        return share >= 0.97;
    })) << share << " of " << compared << " pixels blended"
        << (sway.KeepScreenshot("sway-opacity-failed"), "");
    EXPECT_GT(compared, opaque.width * opaque.height / 3u);
    const std::string region = std::to_string(kSaved.x - 20) + "," + std::to_string(kSaved.y - 20) +
                               " " + std::to_string(blended.x + blended.width + 20 - kSaved.x + 20) +
                               "x" + std::to_string(opaque.height + 40);
    sway.KeepScreenshot("sway-opacity-50", region);
    EXPECT_TRUE(clock.process.Running());
}

// The status item's icon in swaybar's tray along the top: the rightmost
// lit pixel of the bar, or -1 while the tray shows none.
int TrayIconX(const Image& screen)
{
    const int y = 11;
    for (int x = screen.width - 1; !screen.Empty() && x > screen.width / 2; --x)
        if (Brightness(Crop(screen, x, y, 1, 1)) > 60)
            return x - 6;
    return -1;
}

// Click Through on a layer surface: its empty input region lets the clock's
// right click pass, so no menu opens. swaybar opens no menus of status
// items, but a click on the clock's item gives the clock the keyboard, and
// its own menu (Shift+F10) turns click-through off again.
TEST(LayerShellSway, ClickThroughLetsClicksPassAndTheStatusItemLeadsBack)
{
    SwaySession sway(false, true);
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    const Place shown{kSaved.x, kSaved.y, kSaved.width, TwoRowsHigh(kSaved.width)};
    SwayClock clock(sway, Preferences(shown, true, false) + "ClickThrough=1\n");
    ASSERT_TRUE(WaitFor([&] { return ShowsTime(sway, shown); }, 20000))
        << clock.process.ErrorOutput();
    int icon = -1;
    ASSERT_TRUE(WaitFor([&] { return (icon = TrayIconX(sway.Screenshot())) > 0; }, 20000))
        << "no status item in the tray";

    // The menu, light, below and right of where it opened.
    const auto menuAt = [&](int left, int top) {
        const Image screen = sway.Screenshot();
        return !screen.Empty() && Brightness(Crop(screen, left + 20, top + 20, 100, 40)) > 200;
    };
    const int x = shown.x + 200, y = shown.y + 30;
    const auto menuShown = [&] { return menuAt(x, y); };
    const std::string rightClick = "move " + std::to_string(x) + " " + std::to_string(y) +
                                   " wait 100 right wait 100";
    // Click-through comes in force once the clock has seen its way back
    // in the tray; until then a right click still opens the menu.
    bool passed = false;
    for (int attempt = 0; attempt < 10 && !passed; ++attempt)
    {
        ASSERT_TRUE(sway.Pointer(rightClick));
        passed = !WaitFor(menuShown, 1500);
        if (!passed)
        {
            sway.AsUser("wtype -k Escape");
            ASSERT_TRUE(WaitFor([&] { return !menuShown(); }));
        }
    }
    EXPECT_TRUE(passed) << "the clock's menu opened at every right click";
    EXPECT_TRUE(ShowsTime(sway, shown));
    sway.KeepScreenshot("sway-click-through");

    // The way back: the item's click, then the clock's own menu, which
    // Shift+F10 opens at the clock's corner.
    const auto cornerMenuShown = [&] { return menuAt(shown.x, shown.y); };
    bool opened = false;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt)
    {
        ASSERT_TRUE(sway.Pointer("move " + std::to_string(icon) + " 11 wait 100 press release wait 300"));
        sway.AsUser("wtype -M shift -k F10 -m shift");
        opened = WaitFor(cornerMenuShown, 2000);
    }
    ASSERT_TRUE(opened) << "the item's click gave the clock no keyboard";
    // Click Through has fourteen items of 26 pixels below it, to Exit at the
    // menu's end, with six separators and the menu's margin (23 pixels in
    // all, and half of its own item); clicked with the pointer:
    // headless sway's keyboards come and go with each typing tool, and
    // the menu does not take a key in time from one that is gone.
    const Image menu = sway.Screenshot();
    int bottom = shown.y + 20;
    while (bottom + 1 < menu.height && Brightness(Crop(menu, shown.x + 10, bottom + 1, 280, 1)) > 150)
        ++bottom;
    ASSERT_TRUE(sway.Pointer("move " + std::to_string(shown.x + 60) + " " +
                             std::to_string(bottom - (14 * 26 + 23)) + " wait 200 press release"));
    ASSERT_TRUE(WaitFor([&] { return !cornerMenuShown(); }));
    bool back = false;
    for (int attempt = 0; attempt < 10 && !back; ++attempt)
    {
        ASSERT_TRUE(sway.Pointer(rightClick));
        back = WaitFor(menuShown, 1500);
    }
    EXPECT_TRUE(back) << "right clicks still pass through the clock";
    EXPECT_TRUE(clock.process.Running());
}

// The clock is on the output its saved place lies on, at that place within
// it. (sway 1.7 cannot take a headless output away again: "output ...
// unplug" came later, and disabling one fails to commit.)
TEST(LayerShellSway, ClockIsOnTheOutputItsPlaceLiesOn)
{
    SwaySession sway;
    ASSERT_TRUE(sway.Ready()) << sway.Problem();
    ASSERT_EQ(0, sway.Command("create_output").status);
    // A new output goes to the right of the first, 1280 pixels wide.
    std::string outputs;
    ASSERT_TRUE(WaitFor([&] {
        outputs = sway.Command("-t get_outputs").out;
        return outputs.find("HEADLESS-2") != std::string::npos;
    }));
    ASSERT_NE(std::string::npos, outputs.find("\"x\": 1280")) << outputs;
    const Place onSecond{1280 + 220, 150, kSaved.width, kSaved.height};
    SwayClock clock(sway, Preferences(onSecond, true, false));
    const Place withinSecond{220, 150, kSaved.width, kSaved.height};
    EXPECT_TRUE(WaitFor([&] { return ShowsTime(sway, withinSecond, "HEADLESS-2"); }, 20000))
        << clock.process.ErrorOutput();
    // Nothing of it on the first.
    EXPECT_FALSE(ShowsTime(sway, {220, 150, kSaved.width, kSaved.height}, "HEADLESS-1"));
    sway.KeepScreenshot("sway-second-output");
}
