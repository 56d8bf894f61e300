// Click Through and Opacity seen from outside: clicks that reach a window of
// another client beneath the clock, the tray's menu as the way back, and the
// clock's pixels blended with what lies beneath it. ctest runs the click
// cases under each window manager, and the blending under those that compose
// the screen.
#include "ClickRecorder.h"
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace e2e;

namespace
{
// Most of the screen, beneath the clock wherever a window manager puts it;
// not all of it, which some take for a window to show full screen.
const Geometry kBeneath{40, 40, 1500, 1080};

std::string Home()
{
    return std::getenv("HOME");
}

std::string WindowManagerName()
{
    const char* wm = std::getenv("GLIM_WM");
    return wm ? wm : "openbox";
}

// Saved preferences: on top, at (250, 250), two rows, with these extra keys.
void Save(const std::string& extra)
{
    std::filesystem::remove_all(Home() + "/.config/GlimClock");
    std::filesystem::create_directories(Home() + "/.config/GlimClock");
    std::ofstream(Home() + "/.config/GlimClock/GlimClock.conf", std::ios::binary)
        << "[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nDateFormat=0\nWindowLeft=250\nWindowTop=250\n"
           "WindowRight=648\nWindowBottom=414\n"
        << extra;
}

// The saved preferences a case wrote go with it, so the cases after it in
// the same session start as on a first run.
struct ForgetPreferences
{
    ~ForgetPreferences() { std::filesystem::remove_all(Home() + "/.config/GlimClock"); }
};

// Whether the window manager has done with the window: its frame and place
// read the same twice over.
bool Settled(unsigned long window)
{
    Geometry last{-1, -1, -1, -1};
    std::vector<int> lastExtents;
    int same = 0;
    return WaitFor(
        [&] {
            const Geometry g = ClientGeometry(window);
            const std::vector<int> extents = FrameExtents(window);
            const bool unchanged = g.x == last.x && g.y == last.y && g.width == last.width &&
                                   g.height == last.height && extents == lastExtents;
            last = g;
            lastExtents = extents;
            same = unchanged ? same + 1 : 0;
            return same >= 2;
        },
        10000, 250);
}

// Whether the window takes no clicks at all: its input shape is empty.
// Some window managers take a while to let the shape be.
bool InputShapeEmpty(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int count = -1, ordering = 0;
    if (XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeInput, &count, &ordering))
        XFree(rectangles);
    XCloseDisplay(display);
    return count == 0;
}

void Press(int x, int y, int button)
{
    Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
        std::to_string(button));
}

void DragAcross(int x, int y)
{
    Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
        " mousedown 1 mousemove " + std::to_string(x + 40) + " " + std::to_string(y + 10) +
        " mouseup 1");
}

struct Style
{
    const char* name;
    const char* keys;  // in the tray menu; none for the saved style
    int border;        // the program's own bevel round the face
};
}  // namespace

TEST(ClickThrough, ClicksWheelAndDragsPassToTheWindowBeneathUntilTheTrayTurnsItOff)
{
    const std::string wm = WindowManagerName();
    SCOPED_TRACE("window manager " + wm);
    ClickRecorder beneath(kBeneath, 0x3060a0);
    ASSERT_TRUE(beneath.Shown());
    const ForgetPreferences forget;
    Save("ClickThrough=1\n");
    ClockProcess clock;
    const unsigned long window = clock.Window();
    ASSERT_NE(0u, window) << clock.ErrorOutput();
    ASSERT_NE(0u, TrayMenu::Icon());

    const Style styles[] = {
        {"Movable Frame", nullptr, 0}, {"Standard Frame", "f Return", 3}, {"No Frame", "n", 1}};
    for (const Style& style : styles)
    {
        SCOPED_TRACE(style.name);
        if (style.keys)
        {
            const std::vector<long> hints = PropNumbers(window, "_MOTIF_WM_HINTS");
            ASSERT_TRUE(TrayMenu::Choose(clock, style.keys));
            ASSERT_TRUE(WaitFor([&] { return PropNumbers(window, "_MOTIF_WM_HINTS") != hints; }));
        }
        ASSERT_TRUE(Settled(window));
        ASSERT_TRUE(WaitFor([&] { return InputShapeEmpty(window); })) << "the clock takes clicks";
        const Geometry g = ClientGeometry(window);
        const int x = g.x + g.width / 2;
        const int y = g.y + g.height / 2;
        // The window manager's frame may take on the empty shape a moment
        // later: the middle button, which the clock leaves alone, until one
        // comes through.
        const size_t probed = beneath.Presses().size();
        ASSERT_TRUE(WaitFor(
            [&] {
                Press(x, y, 2);
                return beneath.Presses().size() > probed;
            },
            10000, 300))
            << "clicks on the face did not reach the window beneath";

        const size_t before = beneath.Presses().size();
        Press(x, y, 1);
        Press(x, y, 5);  // the wheel
        Press(x, y, 3);  // the clock's menu, were it clickable
        DragAcross(x - 60, y);
        // A late probe's press may come among them.
        const auto faceClicks = [&] {
            std::vector<ClickRecorder::Press> clicks;
            const std::vector<ClickRecorder::Press>& presses = beneath.Presses();
            for (size_t i = before; i < presses.size(); ++i)
                if (presses[i].button != 2)
                    clicks.push_back(presses[i]);
            return clicks;
        };
        ASSERT_TRUE(WaitFor([&] { return faceClicks().size() >= 4; }))
            << "clicks on the face did not reach the window beneath";
        const std::vector<ClickRecorder::Press> onFace = faceClicks();
        ASSERT_EQ(4u, onFace.size());
        EXPECT_EQ(1, onFace[0].button);
        EXPECT_EQ(x, onFace[0].x);
        EXPECT_EQ(y, onFace[0].y);
        EXPECT_EQ(5, onFace[1].button);
        EXPECT_EQ(3, onFace[2].button);
        EXPECT_EQ(1, onFace[3].button);
        EXPECT_EQ(x - 60, onFace[3].x);

        // A title bar the window manager kept takes its click; one that
        // copied the window's shape lets it through. The window beneath sees
        // its presses in order, so once a press elsewhere has come, so has
        // the title bar's if it passed. Some window managers hold the pointer
        // a moment after a click on their title bar: the press elsewhere is
        // repeated until one arrives: the middle button, which none takes
        // as the second click of a double click on its title bar.
        // What the window manager put around the window, as the screen has
        // it: some report stale frame extents once the title bar has gone.
        const Geometry frame = ManagerFrameGeometry(window);
        const int above = g.y - frame.y;
        const int below = frame.y + frame.height - (g.y + g.height);
        const bool titled = above > below + 4;
        bool titlePassed = false;
        if (titled)
        {
            const size_t sent = beneath.Presses().size();
            // Apart from the drag's press by more than a double click's
            // time, which fluxbox would take for one and shade the window.
            Sleep(700);
            Press(x, g.y - above / 2, 1);
            ASSERT_TRUE(WaitFor(
                [&] {
                    Press(60, 60, 2);
                    return beneath.Presses().size() > sent && beneath.Presses().back().x == 60;
                },
                10000, 200));
            const std::vector<ClickRecorder::Press>& presses = beneath.Presses();
            titlePassed = std::any_of(presses.begin() + sent, presses.end(),
                                      [&](const ClickRecorder::Press& p) { return p.button == 1 && p.x == x; });
        }
        EXPECT_EQ(0u, ClockMenu::Find(clock.Pid()).window) << "the clock took the right click";
        std::printf("[ table ] %s, %s: %s\n", wm.c_str(), style.name,
                    !titled ? "no title bar"
                            : titlePassed ? "title bar lets clicks through"
                                          : "title bar still takes clicks");
        // The face keeps going under clicks that pass.
        const time_t shown = time(nullptr);
        EXPECT_TRUE(WaitFor([&] {
            const Geometry now = ClientGeometry(window);
            const std::string row =
                ReadFaceRow(CaptureScreen(now.x, now.y, now.width, now.height), 0, style.border);
            return row == TimeRow(time(nullptr)) && time(nullptr) > shown;
        }));
    }

    // The way back: the tray's menu turns it off, and the clock's own menu
    // opens again where the clicks pass no more.
    ASSERT_TRUE(TrayMenu::Choose(clock, "g"));
    ASSERT_TRUE(WaitFor([&] { return !InputShapeEmpty(window); }));
    const size_t before = beneath.Presses().size();
    const ClockMenu::Popup menu = ClockMenu::Open(clock.Pid(), window);
    EXPECT_NE(0u, menu.window) << "the clock's menu did not open";
    Key("Escape");
    EXPECT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window == 0; }));
    EXPECT_EQ(before, beneath.Presses().size());
}

TEST(ClickThrough, SavedWithNoTrayTheClockStartsClickableSaysSoOnceAndKeepsTheSetting)
{
    // The window beneath is laid out while the desktop is as in the other
    // cases; the window manager then has the tray host's going to see to.
    ClickRecorder beneath(kBeneath, 0x3060a0);
    ASSERT_TRUE(beneath.Shown());
    if (const char* tray = std::getenv("GLIM_TRAY_HOST_PID"))
    {
        kill(std::atoi(tray), SIGTERM);
        ASSERT_TRUE(WaitFor([] { return !SelectionOwned("_NET_SYSTEM_TRAY_S0"); }));
    }
    const char* notice = "Click Through is off for now: there is no tray icon to turn it off from.";
    const size_t notices = Notifications(notice);
    const ForgetPreferences forget;
    Save("ClickThrough=1\n");
    ClockProcess clock;
    const unsigned long window = clock.Window();
    ASSERT_NE(0u, window) << clock.ErrorOutput();
    ASSERT_TRUE(WaitFor([&] { return Notifications(notice) == notices + 1; }));

    // The clock takes the click and opens its menu, where the item shows
    // the saved choice, greyed: pressing its letter changes nothing.
    const ClockMenu::Popup popup = ClockMenu::Open(clock.Pid(), window);
    ASSERT_NE(0u, popup.window);
    Key("g");
    Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window == 0; }));
    EXPECT_TRUE(beneath.Presses().empty());
    // Saved again, the choice is still there; a reload says nothing more.
    std::filesystem::remove(Home() + "/.config/GlimClock/GlimClock.conf");
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, "s"));
    ASSERT_TRUE(WaitFor([] { return SavedPreferences().find("ClickThrough=1") != std::string::npos; }))
        << SavedPreferences();
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, "r"));
    ASSERT_NE(0u, ClockMenu::Open(clock.Pid(), window).window);
    Key("Escape");
    EXPECT_EQ(notices + 1, Notifications(notice));
    EXPECT_TRUE(beneath.Presses().empty());
}

namespace
{
Image Face(unsigned long window)
{
    const Geometry g = ClientGeometry(window);
    return CaptureScreen(g.x, g.y, g.width, g.height);
}

// The whole screen's picture of the clock and what lies around it.
void ScreenshotAround(unsigned long window, const std::string& name)
{
    const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR");
    if (!dir)
        return;
    const Geometry g = ClientGeometry(window);
    e2e::Run("import -window root -crop " + std::to_string(g.width + 80) + "x" +
             std::to_string(g.height + 80) + "+" + std::to_string(g.x - 40) + "+" +
             std::to_string(g.y - 40) + " +repage '" + dir + "/" + name + "'");
}
}  // namespace

// Where nothing composes the screen the submenu is greyed and the saved
// level stays; where something does, the clock's pixels are its own blended
// with the window beneath.
TEST(Opacity, TheClockBlendsWithTheWindowBeneathInTheChosenProportion)
{
    const std::string wm = WindowManagerName();
    SCOPED_TRACE("window manager " + wm);
    const bool composed =
        wm == "mutter" || wm == "kwin-composited" || wm == "xfwm4-composited";
    // The compositor takes the screen's compositing selection once it has
    // started composing, which may come after the window manager is up.
    if (composed)
        ASSERT_TRUE(WaitFor([] { return SelectionOwned("_NET_WM_CM_S0"); }, 30000));
    ClickRecorder beneath(kBeneath, 0xffffff, ClickRecorder::DESKTOP);
    ASSERT_TRUE(beneath.Shown());
    const ForgetPreferences forget;
    Save(composed ? "Opacity=100\n" : "Opacity=50\n");
    ClockProcess clock;
    const unsigned long window = clock.Window();
    ASSERT_NE(0u, window) << clock.ErrorOutput();
    ASSERT_TRUE(Settled(window));
    const auto opacity = [&] {
        const std::vector<long> value = PropNumbers(window, "_NET_WM_WINDOW_OPACITY");
        return value.empty() ? -1L : value[0];
    };

    if (!composed)
    {
        // Asked for, and kept for a compositor that may start later.
        ASSERT_TRUE(WaitFor([&] { return std::abs(opacity() / 4294967295.0 - 0.5) < 0.005; }))
            << opacity();
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, "y 1 Escape"));
        std::filesystem::remove(Home() + "/.config/GlimClock/GlimClock.conf");
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, "s"));
        ASSERT_TRUE(WaitFor([] { return SavedPreferences().find("Opacity=50") != std::string::npos; }))
            << SavedPreferences();
        return;
    }

    const struct
    {
        const char* name;
        uint32_t beneath;
        const char* keys;
        int percent;
    } cases[] = {
        {"opacity-50-over-white.png", 0xffffff, "y 5", 50},
        {"opacity-50-over-dark.png", 0x203040, "y 5", 50},
        {nullptr, 0x203040, "y 8", 85},
        {nullptr, 0xe0c0a0, "y 7", 70},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.percent);
        beneath.Paint(c.beneath);
        // A new minute changes the face under the comparison: the case is
        // taken again within one minute.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            const time_t minute = time(nullptr) / 60;
            const auto newMinute = [&] { return time(nullptr) / 60 != minute; };
            ASSERT_TRUE(WaitFor([&] { return opacity() == -1L || opacity() == 0xffffffffL; }));
            const Image before = Face(window);
            ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, c.keys));
            // The toolkit keeps opacity in 255ths.
            ASSERT_TRUE(WaitFor([&] {
                return std::abs(opacity() / 4294967295.0 - c.percent / 100.0) < 0.005;
            })) << opacity();
            // A starved compositor shows frames on the way that are neither
            // picture: the blended one is waited for, on the hours and minutes
            // the clock showed before (a new minute ends the wait, and the
            // attempt once the clock is opaque again).
            Image blended;
            double share = 0;
            size_t compared = 0;
            ASSERT_TRUE(WaitFor(
                [&] {
                    blended = Face(window);
                    share = ShareBlended(before, before, blended, c.beneath, c.percent, compared);
                    return share >= 0.97 || newMinute();
                },
                30000, 100))
                << "blended share " << share << " of " << compared << " pixels";
            if (c.name)
                ScreenshotAround(window, c.name);
            ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, "y 1"));
            ASSERT_TRUE(
                WaitFor([&] { return MeanAbsDiff(Face(window), before) < 4.0 || newMinute(); }));
            const Image after = Face(window);
            if (newMinute())
                continue;
            share = ShareBlended(before, after, blended, c.beneath, c.percent, compared);
            EXPECT_GT(compared, before.pixels.size() / 3);
            EXPECT_GE(share, 0.97) << compared << " pixels compared";
            break;
        }
    }
}
