// Where the clock sits on the desktop: on every workspace or one, below
// other windows, and still there when the desktop is shown. ctest runs it
// once under each window manager the session can start, one clock start
// doing every check, and one more after a restart.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

using namespace e2e;

namespace
{
const uint32_t kBackdrop = 0x2a4d69;
const long kAllDesktops = 0xFFFFFFFFL;

std::string Wm()
{
    const char* wm = std::getenv("GLIM_WM");
    return wm ? wm : "openbox";
}

long RootNumber(const char* property)
{
    const std::vector<long> n = PropNumbers(RootWindowId(), property);
    return n.empty() ? -1 : n[0];
}

long DesktopOf(unsigned long w)
{
    const std::vector<long> n = PropNumbers(w, "_NET_WM_DESKTOP");
    return n.empty() ? -1 : n[0];
}

bool InState(unsigned long w, const char* state)
{
    return Prop(w, "_NET_WM_STATE").find(state) != std::string::npos;
}

bool Below(unsigned long w)
{
    return InState(w, "_NET_WM_STATE_BELOW") && !InState(w, "_NET_WM_STATE_ABOVE");
}

// Whether the screen, where the clock's client area is, shows the time it is.
bool FaceOnScreen(unsigned long w)
{
    const time_t before = time(nullptr);
    const Geometry g = ClientGeometry(w);
    const std::string shown = ReadFaceRow(CaptureScreen(g.x, g.y, g.width, g.height), 0);
    for (time_t t = before - 1; t <= time(nullptr); ++t)
        if (shown == TimeRow(t))
            return true;
    return false;
}

bool SwitchTo(int desktop)
{
    // A window manager that has only just taken over can miss the first
    // request; asking again for the same workspace is harmless.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        Run("wmctrl -s " + std::to_string(desktop));
        if (WaitFor([&] { return RootNumber("_NET_CURRENT_DESKTOP") == desktop; }, 3000))
            return true;
    }
    return false;
}

// On the second workspace the face is on the screen, or it is not.
::testing::AssertionResult OnSecondWorkspace(unsigned long w, bool shown)
{
    if (!SwitchTo(1))
        return ::testing::AssertionFailure() << "no switch to the second workspace";
    const bool ok = WaitFor([&] { return FaceOnScreen(w) == shown; }, 10000, 100);
    const long desktop = DesktopOf(w);
    if (!SwitchTo(0))
        return ::testing::AssertionFailure() << "no switch back";
    if (!ok)
        return ::testing::AssertionFailure()
               << "face " << (shown ? "missing" : "shown") << " on the second workspace, desktop "
               << desktop;
    return ::testing::AssertionSuccess();
}

bool ShowDesktop(bool on)
{
    Run(std::string("wmctrl -k ") + (on ? "on" : "off"));
    return WaitFor([&] { return RootNumber("_NET_SHOWING_DESKTOP") == (on ? 1 : 0); }, 5000);
}

void ScreenshotOf(unsigned long w, const std::string& name)
{
    const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR");
    if (!dir)
        return;
    const Geometry g = ClientGeometry(w);
    Run("import -window root -crop " + std::to_string(g.width + 200) + "x" +
        std::to_string(g.height + 200) + "+" + std::to_string(std::max(0, g.x - 100)) + "+" +
        std::to_string(std::max(0, g.y - 100)) + " +repage '" + dir + "/" + name + "'");
}
}  // namespace

TEST(DesktopPlace, EveryWorkspaceKeepBelowAndShowDesktopHoldOnEveryDesktop)
{
    const std::string wm = Wm();
    SCOPED_TRACE("window manager " + wm);
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.config/GlimClock");
    PaintBackground(kBackdrop);
    // Two workspaces at least; KWin starts with one.
    e2e::Run("wmctrl -n 2");
    ASSERT_TRUE(WaitFor([] { return RootNumber("_NET_NUMBER_OF_DESKTOPS") >= 2; }));

    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const std::string id = std::to_string(w);
    // Two whole rows, where the tubes read back well.
    e2e::Run("xdotool windowsize " + id + " 307 133 windowmove " + id + " 500 400");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).y > 300 && FaceOnScreen(w); }))
        << ReadFaceRow(Capture(w), 0) << " at " << ClientGeometry(w).x << "," << ClientGeometry(w).y
        << " " << ClientGeometry(w).width << "x" << ClientGeometry(w).height;

    // On by default: the standard request, honoured by every one of them.
    EXPECT_TRUE(WaitFor([&] { return DesktopOf(w) == kAllDesktops; })) << DesktopOf(w);
    EXPECT_TRUE(OnSecondWorkspace(w, true));

    // Off: it stays behind on the first.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "v"));
    EXPECT_TRUE(WaitFor([&] { return DesktopOf(w) == 0; })) << DesktopOf(w);
    EXPECT_TRUE(OnSecondWorkspace(w, false));
    ASSERT_TRUE(WaitFor([&] { return FaceOnScreen(w); }));
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "v"));
    EXPECT_TRUE(WaitFor([&] { return DesktopOf(w) == kAllDesktops; })) << DesktopOf(w);

    // Keep Below: a window laid over it covers it.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "b"));
    EXPECT_TRUE(WaitFor([&] { return Below(w); })) << Prop(w, "_NET_WM_STATE");
    {
        CoveringWindow cover(ClientGeometry(w));
        ASSERT_NE(0u, cover.window);
        e2e::Run("xdotool windowactivate " + std::to_string(cover.window) + " 2>/dev/null");
        EXPECT_TRUE(WaitFor([&] { return StackedAbove(cover.window, w) && !FaceOnScreen(w); }))
            << "the covering window does not cover the clock";
        // Raising the clock, as a click does, keeps it below.
        e2e::Run("xdotool windowraise " + id);
        EXPECT_FALSE(WaitFor([&] { return FaceOnScreen(w); }, 1500)) << "raised over the cover";

        // Showing the desktop hides the cover and leaves the clock.
        if (wm == "fluxbox")
        {
            // fluxbox has a show-desktop command of its own (it iconifies
            // every window) but does not take the standard request; there is
            // no showing the desktop to hold through.
            EXPECT_FALSE(ShowDesktop(true)) << "fluxbox now takes _NET_SHOWING_DESKTOP";
        }
        else
        {
            ASSERT_TRUE(ShowDesktop(true));
            if (wm == "kwin")
            {
                // KWin shows the desktop by raising the desktop's own window
                // (Plasma's) over the others; with none, as here, every
                // window stays where it is, the cover too.
                cover.Close();
            }
            EXPECT_TRUE(WaitFor([&] { return FaceOnScreen(w); }, 10000, 100))
                << "the desktop is shown without the clock; " << Prop(w, "_NET_WM_STATE");
            ScreenshotOf(w, wm + "-keep-below-show-desktop.png");
            EXPECT_TRUE(Below(w)) << Prop(w, "_NET_WM_STATE");
            EXPECT_EQ(kAllDesktops, DesktopOf(w));
            // And it stays there for as long as the desktop is shown.
            EXPECT_FALSE(WaitFor([&] { return !FaceOnScreen(w); }, 1500));
            ASSERT_TRUE(ShowDesktop(false));
        }
        cover.Close();
        EXPECT_TRUE(WaitFor([&] { return FaceOnScreen(w); }, 10000, 100));
        EXPECT_TRUE(WaitFor([&] { return Below(w) && DesktopOf(w) == kAllDesktops; }))
            << Prop(w, "_NET_WM_STATE") << " desktop " << DesktopOf(w);
    }

    // The frame the desktop's window type went without is back.
    EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).y - ManagerFrameGeometry(w).y > 10; }))
        << "no title bar";
    // Dragging still moves it, and the frame styles keep both settings.
    Geometry from = ClientGeometry(w);
    Drag(w, from.width / 2, from.height / 2, from.width / 2 - 60, from.height / 2 + 40);
    EXPECT_TRUE(WaitFor([&] {
        const Geometry g = ClientGeometry(w);
        return std::abs(g.x - (from.x - 60)) <= 2 && std::abs(g.y - (from.y + 40)) <= 2;
    })) << "not dragged";
    for (const char* style : {"Down Down Down Return", "Down Down Return", "Down Return"})
    {
        SCOPED_TRACE(style);
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, style));
        EXPECT_TRUE(WaitFor([&] { return Below(w) && DesktopOf(w) == kAllDesktops; }))
            << Prop(w, "_NET_WM_STATE") << " desktop " << DesktopOf(w);
    }
    ASSERT_TRUE(WaitFor([&] { return FaceOnScreen(w); }));
    EXPECT_TRUE(OnSecondWorkspace(w, true));

    // Always on Top turns Keep Below off, and Keep Below turns it off again.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));
    EXPECT_TRUE(WaitFor([&] {
        return InState(w, "_NET_WM_STATE_ABOVE") && !InState(w, "_NET_WM_STATE_BELOW");
    })) << Prop(w, "_NET_WM_STATE");
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "b"));
    EXPECT_TRUE(WaitFor([&] { return Below(w); })) << Prop(w, "_NET_WM_STATE");

    // Saved on one workspace, kept below; Reload keeps both; a restart
    // brings both back.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "v"));
    ASSERT_TRUE(WaitFor([&] { return DesktopOf(w) == 0; }));
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
    ASSERT_TRUE(WaitFor([] {
        return SavedPreferences().find("AllWorkspaces=0\nKeepBelow=1\n") != std::string::npos;
    })) << SavedPreferences();
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "v"));
    ASSERT_TRUE(WaitFor([&] { return DesktopOf(w) == kAllDesktops; }));
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "r"));
    EXPECT_TRUE(WaitFor([&] { return DesktopOf(w) == 0 && Below(w); }))
        << Prop(w, "_NET_WM_STATE") << " desktop " << DesktopOf(w);
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "x"));
    ASSERT_EQ(0, clock.WaitExit(10000));

    ClockProcess again;
    const unsigned long w2 = again.Window();
    ASSERT_NE(0u, w2) << again.ErrorOutput();
    EXPECT_TRUE(WaitFor([&] { return DesktopOf(w2) == 0 && Below(w2); }))
        << Prop(w2, "_NET_WM_STATE") << " desktop " << DesktopOf(w2);
    EXPECT_TRUE(OnSecondWorkspace(w2, false));

    // A window manager that takes over while the clock runs is told again.
    if (wm == "openbox")
    {
        ASSERT_TRUE(ClockMenu::Choose(again.Pid(), w2, "v"));
        ASSERT_TRUE(WaitFor([&] { return DesktopOf(w2) == kAllDesktops; }));
        const std::string before = Prop(RootWindowId(), "_NET_SUPPORTING_WM_CHECK");
        const std::string pid =
            Output("openbox --replace --sm-disable >/dev/null 2>&1 & echo $!");
        ASSERT_TRUE(WaitFor([&] {
            const std::string now = Prop(RootWindowId(), "_NET_SUPPORTING_WM_CHECK");
            return now != before && now.find("window id") != std::string::npos;
        }));
        EXPECT_TRUE(WaitFor([&] { return DesktopOf(w2) == kAllDesktops && Below(w2); }))
            << Prop(w2, "_NET_WM_STATE") << " desktop " << DesktopOf(w2);
        EXPECT_TRUE(OnSecondWorkspace(w2, true));
        ASSERT_TRUE(ShowDesktop(true));
        EXPECT_TRUE(WaitFor([&] { return FaceOnScreen(w2); }, 10000, 100));
        ASSERT_TRUE(ShowDesktop(false));
        e2e::Run("kill " + pid);
    }
    EXPECT_TRUE(again.Running());
}
