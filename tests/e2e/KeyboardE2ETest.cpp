#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace e2e;

namespace
{
unsigned long ActiveWindow()
{
    return std::strtoul(Output("xdotool getactivewindow 2>/dev/null").c_str(), nullptr, 10);
}

bool Activate(unsigned long window)
{
    Run("xdotool windowactivate --sync " + std::to_string(window) + " >/dev/null 2>&1");
    return WaitFor([&] { return ActiveWindow() == window; }, 5000);
}

// Presses keys on the focused clock and waits for its menu.
ClockMenu::Popup OpenWithKeys(pid_t pid, const std::string& keys)
{
    Key(keys);
    ClockMenu::Popup popup;
    WaitFor([&] { return (popup = ClockMenu::Find(pid)).window != 0; }, 5000);
    return popup;
}

// The frame style the clock asked the window manager for: some keep
// reporting the old frame's extents after the decorations are gone.
bool Frameless(unsigned long window)
{
    const std::vector<long> hints = PropNumbers(window, "_MOTIF_WM_HINTS");
    return hints.size() >= 3 && (hints[0] & 2) && hints[2] == 0;
}

bool MenuClosed(pid_t pid)
{
    return WaitFor([&] { return ClockMenu::Find(pid).window == 0; }, 5000);
}

}  // namespace

TEST(Keyboard, MenuKeysOpenTheMenuAtTheClocksCornerAndWorkLikeTheMouse)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const std::vector<int> extents = FrameExtents(w);
    // Near the top of the screen, so the whole menu fits below the clock's
    // corner and nothing moves it.
    e2e::Run("xdotool windowmove " + std::to_string(w) + " 600 60");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).y < 200; }));
    ASSERT_TRUE(Activate(w));
    // Wherever the pointer is: over the clock's middle, as a click leaves it.
    e2e::Run("xdotool mousemove --window " + std::to_string(w) + " 150 30");
    for (const char* keys : {"shift+F10", "Menu"})
    {
        SCOPED_TRACE(keys);
        const Geometry client = ClientGeometry(w);
        const ClockMenu::Popup popup = OpenWithKeys(clock.Pid(), keys);
        ASSERT_NE(0u, popup.window);
        EXPECT_NEAR(client.x, popup.geometry.x, 8);
        EXPECT_NEAR(client.y, popup.geometry.y, 8);
        Key("Escape");
        EXPECT_TRUE(MenuClosed(clock.Pid()));
    }
    EXPECT_EQ(extents, FrameExtents(w)) << "Escape changes nothing";
    EXPECT_TRUE(SavedPreferences().empty());

    // A mnemonic, then arrows and Return, as with a menu the mouse opened.
    ASSERT_NE(0u, OpenWithKeys(clock.Pid(), "Menu").window);
    Key("n");  // &No Frame
    EXPECT_TRUE(MenuClosed(clock.Pid()));
    EXPECT_TRUE(WaitFor([&] { return Frameless(w); })) << Prop(w, "_MOTIF_WM_HINTS");
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w; })) << "keeps the focus";
    ASSERT_NE(0u, OpenWithKeys(clock.Pid(), "shift+F10").window);
    Key("Down Return");  // &Movable Frame
    EXPECT_TRUE(MenuClosed(clock.Pid()));
    EXPECT_TRUE(WaitFor([&] { return !Frameless(w); })) << Prop(w, "_MOTIF_WM_HINTS");
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w; }));
    ASSERT_NE(0u, OpenWithKeys(clock.Pid(), "Menu").window);
    Key("s");  // &Save Preferences
    EXPECT_TRUE(WaitFor([&] { return SavedPreferences().find("SmallFrame=0\n") != std::string::npos; }))
        << SavedPreferences();
    EXPECT_EQ(1u, clock.VisibleWindows().size());
}

TEST(Keyboard, TrayIconClickGivesTheClockTheKeyboard)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    CoveringWindow cover(ClientGeometry(w));
    ASSERT_NE(0u, cover.window);
    ASSERT_TRUE(Activate(cover.window));

    ClickAt(TrayMenu::Icon(), 8, 8, 1);
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w; })) << ActiveWindow();
    EXPECT_NE(0u, OpenWithKeys(clock.Pid(), "Menu").window) << "keys reach the clock";
    Key("Escape");
    EXPECT_TRUE(MenuClosed(clock.Pid()));
}

TEST(Keyboard, StopwatchIsUsedWholeFromTheKeyboard)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_TRUE(Activate(w));
    ASSERT_NE(0u, OpenWithKeys(clock.Pid(), "Menu").window);
    Key("w");  // Stop&watch
    unsigned long sw = 0;
    ASSERT_TRUE(WaitFor([&] { return (sw = clock.WindowTitled("Stopwatch")) != 0; }));
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == sw; }));
    const auto display = [&] { return Crop(Capture(sw), 20, 0, 236, 40); };
    const Image zero = display();
    const auto changes = [&] {
        const Image before = display();
        return WaitFor([&] { return MeanAbsDiff(before, display()) > 1; }, 3000);
    };
    const auto holdsStill = [&] {
        return WaitFor([&] {
            const Image first = display();
            Sleep(300);
            return MeanAbsDiff(first, display()) < 0.5;
        }, 3000, 0);
    };

    // Tab order: S, P, the display, C, H; space presses the focused button.
    Key("space");  // S: start
    EXPECT_TRUE(changes()) << "starts";
    Key("Tab space");  // P: lap
    EXPECT_TRUE(holdsStill()) << "a lap holds";
    EXPECT_GT(MeanAbsDiff(zero, display()), 1);
    Key("Tab Tab space");  // the display, then C: clear
    EXPECT_TRUE(WaitFor([&] { return MeanAbsDiff(zero, display()) < 0.5; })) << "cleared";
    Key("shift+Tab shift+Tab shift+Tab space");  // back to S: start again
    EXPECT_TRUE(changes()) << "starts again";
    Key("Tab Tab Tab Tab space");  // H: halt
    EXPECT_TRUE(holdsStill()) << "halted";

    Key("Escape");
    EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled("Stopwatch") == 0; })) << "Escape closes it";
    EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == w; })) << "the clock has the keyboard back";
    EXPECT_TRUE(clock.Running());
}

// Only some window managers' switchers list a window that keeps out of the
// taskbar; where they do, Alt+Tab is the keyboard's way to the clock.
TEST(Keyboard, AltTabGivesTheClockTheKeyboardWhereTheSwitcherListsIt)
{
    const std::string wm = std::getenv("GLIM_WM") ? std::getenv("GLIM_WM") : "";
    if (wm != "fluxbox")
        GTEST_SKIP() << wm << "'s switcher leaves out windows kept out of the taskbar";
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    CoveringWindow other(Geometry{900, 100, 200, 100});
    ASSERT_NE(0u, other.window);
    ASSERT_TRUE(Activate(other.window));
    Key("alt+Tab");
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w; })) << ActiveWindow();
    EXPECT_NE(0u, OpenWithKeys(clock.Pid(), "shift+F10").window) << "keys reach the clock";
    Key("Escape");
    EXPECT_TRUE(MenuClosed(clock.Pid()));
}
