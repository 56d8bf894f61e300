// The three frame styles as users of several desktops meet them. ctest runs
// this file's test once under each window manager the session can start
// (desktop-session.sh --wm), so one table of cases covers them all.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"
#include "app/logic/FrameStyleParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace e2e;

namespace
{
const uint32_t kBackdrop = 0x2a4d69;
const long kMwmDecorations = 1 << 1;  // flag: the decorations field is set

std::string Text(const Geometry& g)
{
    return std::to_string(g.x) + "," + std::to_string(g.y) + " " + std::to_string(g.width) + "x" +
           std::to_string(g.height);
}

bool Same(const Geometry& a, const Geometry& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Near(const Geometry& g, int x, int y, int width, int height)
{
    return std::abs(g.x - x) <= 2 && std::abs(g.y - y) <= 2 && std::abs(g.width - width) <= 2 &&
           std::abs(g.height - height) <= 2;
}

bool Above(unsigned long window)
{
    return Prop(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

// Share of the strip just above the client area that shows the backdrop:
// near 0 under a title bar, 1 where nothing is drawn above the face.
double BackdropAbove(unsigned long window)
{
    const Geometry g = ClientGeometry(window);
    const int height = 12;
    if (g.y < height)
        return -1;
    const Image strip = CaptureScreen(g.x + 2, g.y - height, g.width - 4, height);
    if (strip.Empty())
        return -1;
    size_t backdrop = 0;
    for (uint32_t p : strip.pixels)
        backdrop += p == kBackdrop;
    return static_cast<double>(backdrop) / strip.pixels.size();
}

// Whether the desktop shows the backdrop we painted: a compositing window
// manager may draw a background of its own over it.
bool BackdropShows()
{
    const Image corner = CaptureScreen(1500, 1100, 8, 8);
    return !corner.Empty() &&
           std::all_of(corner.pixels.begin(), corner.pixels.end(),
                       [](uint32_t p) { return p == kBackdrop; });
}

bool Undecorated(unsigned long window)
{
    const std::vector<long> hints = PropNumbers(window, "_MOTIF_WM_HINTS");
    return hints.size() >= 3 && (hints[0] & kMwmDecorations) && hints[2] == 0 &&
           Same(ManagerFrameGeometry(window), ClientGeometry(window)) &&
           (!BackdropShows() || BackdropAbove(window) == 1.0);
}

bool Titled(unsigned long window)
{
    const Geometry frame = ManagerFrameGeometry(window), client = ClientGeometry(window);
    // Not every window manager gives _NET_FRAME_EXTENTS; where it does, it
    // must agree with what is on the screen. Some frames reach beyond what
    // they draw, with invisible borders to catch the pointer in.
    const std::vector<int> e = FrameExtents(window);
    const bool extentsAgree =
        e.size() != 4 || (e[2] > e[3] && client.y - e[2] >= frame.y && client.x - e[0] >= frame.x &&
                          client.y - e[2] - frame.y <= 10 && client.x - e[0] - frame.x <= 10);
    return client.y - frame.y > 10 && extentsAgree && BackdropAbove(window) < 0.2;
}

// Whether the client is one or two whole tube rows high at its width.
bool WholeRows(const Geometry& g)
{
    const double row = g.width / 310.0 * 64.0;
    return g.height == static_cast<int>(std::floor(row + 0.5)) ||
           g.height == 2 * static_cast<int>(std::floor(row + 0.5));
}

// Whether cond stays true for the whole of ms: a size that is right for a
// moment and then taken back by the window manager is not right.
bool Holds(const std::function<bool()>& cond, int ms)
{
    return !WaitFor([&] { return !cond(); }, ms);
}

// The client height the fitting rule gives for a client of this size.
int FittedHeight(const Geometry& g)
{
    const double row = g.width / 310.0 * 64.0;
    const int rows = std::max(1, std::min(2, static_cast<int>(std::floor(g.height / row + 0.75))));
    return rows * static_cast<int>(std::floor(row + 0.5));
}

// The screen around the window, title bar and all, where the environment
// asks for screenshots.
void ScreenshotAround(unsigned long window, const std::string& name)
{
    const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR");
    if (!dir)
        return;
    const Geometry f = ManagerFrameGeometry(window);
    const int margin = 40;
    Run("import -window root -crop " + std::to_string(f.width + 2 * margin) + "x" +
        std::to_string(f.height + 2 * margin) + "+" + std::to_string(std::max(0, f.x - margin)) +
        "+" + std::to_string(std::max(0, f.y - margin)) + " +repage '" + dir + "/" + name + "'");
}

// Whether the screen, as the window manager composes it, shows the clock
// keeping time: three new seconds, each the time it is. New seconds go
// straight to the window, outside the toolkit's repaint, so a desktop that
// composes windows must still show each of them.
::testing::AssertionResult KeepsTimeOnScreen(unsigned long window, int border = 0)
{
    std::set<std::string> seconds;
    std::string wrong;
    WaitFor(
        [&] {
            const time_t before = time(nullptr);
            const Geometry g = ClientGeometry(window);
            const std::string shown =
                ReadFaceRow(CaptureScreen(g.x, g.y, g.width, g.height), 0, border);
            const time_t after = time(nullptr);
            // Drawn within a tick of the second; a reading may straddle it.
            bool now = false;
            for (time_t t = before - 1; t <= after; ++t)
                now = now || shown == TimeRow(t);
            // A composing window manager may show a window that just moved
            // where it was for a moment: only right seconds count.
            if (now)
                seconds.insert(shown);
            else
                wrong = shown + " at " + TimeRow(before);
            return seconds.size() >= 3;
        },
        15000, 150);
    if (seconds.size() >= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << seconds.size()
                                         << " right seconds on the screen in 15 s; last wrong: "
                                         << wrong;
}

unsigned long ActiveWindow()
{
    const std::string line = Output("xprop -root _NET_ACTIVE_WINDOW");
    const size_t hash = line.find('#');
    return hash == std::string::npos ? 0 : std::strtoul(line.c_str() + hash + 1, nullptr, 0);
}

// Whether the clock is kept above, and stays above a window opened over it
// and given the keyboard, still keeping time on the screen.
::testing::AssertionResult StaysOnTop(unsigned long window, int border)
{
    if (!KeptAbove(window))
        return ::testing::AssertionFailure() << "not kept above: " << Prop(window, "_NET_WM_STATE");
    CoveringWindow cover(ClientGeometry(window));
    if (!cover.window)
        return ::testing::AssertionFailure() << "no window to cover the clock";
    Run("xdotool windowactivate " + std::to_string(cover.window) + " 2>/dev/null");
    if (!WaitFor([&] { return ActiveWindow() == cover.window; }))
        return ::testing::AssertionFailure() << "the covering window never became active";
    // The screen tells what covers what: fluxbox keeps its layers out of
    // the stacking list it publishes.
    ::testing::AssertionResult shown = KeepsTimeOnScreen(window, border);
    if (!shown)
        shown << "; a new window covers the clock? " << Prop(window, "_NET_WM_STATE")
              << (StackedAbove(window, cover.window) ? ", stacked above it" : ", stacked below it");
    return shown;
}

struct Style
{
    const char* name;
    const char* keys;  // in the context menu, which opens with nothing selected
    bool titled;
    bool sizable;
};
}  // namespace

TEST(WindowManager, FrameStylesLookAndBehaveAlikeOnEveryDesktop)
{
    const char* wm = std::getenv("GLIM_WM");
    SCOPED_TRACE(std::string("window manager ") + (wm ? wm : "?"));
    PaintBackground(kBackdrop);
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const std::string id = std::to_string(w);
    ASSERT_TRUE(WaitFor([&] { return Titled(w); })) << Text(ManagerFrameGeometry(w));
    // Away from the screen's edges, so there is room above and around it.
    e2e::Run("xdotool windowmove " + id + " 500 400");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).y > 300; }));

    const Style styles[] = {
        {"Standard Frame", "Down Down Return", false, true},
        {"No Frame", "Down Down Down Return", false, false},
        {"Movable Frame", "Down Return", true, true},
        {"No Frame again", "Down Down Down Return", false, false},
        {"Standard Frame again", "Down Down Return", false, true},
    };
    for (const Style& style : styles)
    {
        SCOPED_TRACE(style.name);
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, style.keys));
        EXPECT_TRUE(WaitFor([&] { return style.titled ? Titled(w) : Undecorated(w); }))
            << "client " << Text(ClientGeometry(w)) << ", frame " << Text(ManagerFrameGeometry(w))
            << ", " << Prop(w, "_MOTIF_WM_HINTS") << ", " << Prop(w, "_NET_FRAME_EXTENTS")
            << ", backdrop above " << BackdropAbove(w);
        EXPECT_TRUE(WaitFor([&] { return WholeRows(ClientGeometry(w)); }))
            << Text(ClientGeometry(w));

        // Stay-on-top off and on again.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));
        EXPECT_TRUE(WaitFor([&] { return !Above(w); })) << Prop(w, "_NET_WM_STATE");
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));
        EXPECT_TRUE(WaitFor([&] { return Above(w); })) << Prop(w, "_NET_WM_STATE");

        // Dragging the face moves the window.
        Geometry from = ClientGeometry(w);
        Drag(w, from.width / 2, from.height / 2, from.width / 2 - 60, from.height / 2 + 40);
        EXPECT_TRUE(WaitFor(
            [&] { return Near(ClientGeometry(w), from.x - 60, from.y + 40, from.width, from.height); },
            3000))
            << Text(from) << " became " << Text(ClientGeometry(w));

        // Saved, moved away and reloaded: back where it was, whole rows high
        // as the style change left it.
        const Geometry saved = ClientGeometry(w);
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
        Drag(w, saved.width / 2, saved.height / 2, saved.width / 2 + 50, saved.height / 2 - 30);
        ASSERT_TRUE(WaitFor([&] { return !Same(ClientGeometry(w), saved); }, 3000));
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "r"));
        EXPECT_TRUE(WaitFor([&] { return Same(ClientGeometry(w), saved); }))
            << "saved " << Text(saved) << ", reloaded " << Text(ClientGeometry(w));
        EXPECT_TRUE(WaitFor([&] { return style.titled ? Titled(w) : Undecorated(w); }));

        // The bottom-right corner sizes the sizable styles; in the plain
        // style the same drag moves the window.
        from = ClientGeometry(w);
        Drag(w, from.width - 2, from.height - 2, from.width + 38, from.height + 28);
        const Geometry sized{from.x, from.y, from.width + 40, from.height + 30};
        const Geometry moved{from.x + 40, from.y + 30, from.width, from.height};
        const Geometry& expected = style.sizable ? sized : moved;
        EXPECT_TRUE(WaitFor(
            [&] {
                return Near(ClientGeometry(w), expected.x, expected.y, expected.width,
                            expected.height);
            },
            3000))
            << Text(from) << " became " << Text(ClientGeometry(w)) << ", expected "
            << Text(expected);
    }
    EXPECT_TRUE(clock.Running());
}

// A clock sized to two rows, taken through the styles in the order that
// once cut the date row in half where the window manager keeps stale frame
// extents: every change leaves two whole rows at the same width, and the
// face where it was, give or take the title bar.
TEST(WindowManager, EveryStyleChangeKeepsTwoWholeRowsInPlace)
{
    const std::string wm = std::getenv("GLIM_WM") ? std::getenv("GLIM_WM") : "openbox";
    SCOPED_TRACE("window manager " + wm);
    // As on a first run, whatever another test of the session saved.
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.config/GlimClock");
    PaintBackground(kBackdrop);
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const std::string id = std::to_string(w);
    ASSERT_TRUE(WaitFor([&] { return Titled(w); })) << Text(ManagerFrameGeometry(w));
    const int titleBar = ClientGeometry(w).y - ManagerFrameGeometry(w).y;
    // Two rows and a little black below them, as a user may leave it.
    e2e::Run("xdotool windowsize " + id + " 307 133 windowmove " + id + " 500 400");
    ASSERT_TRUE(WaitFor([&] {
        const Geometry g = ClientGeometry(w);
        return g.width == 307 && g.height == 133 && g.y > 300;
    })) << Text(ClientGeometry(w));
    const Geometry start = ClientGeometry(w);
    const int rows = FittedHeight(start);
    ASSERT_EQ(126, rows);

    const Style styles[] = {
        {"no-frame", "Down Down Down Return", false, false},
        {"standard-frame", "Down Down Return", false, true},
        {"movable-frame", "Down Return", true, true},
        {"no-frame-again", "Down Down Down Return", false, false},
        {"movable-frame-again", "Down Return", true, true},
    };
    int step = 0;
    for (const Style& style : styles)
    {
        SCOPED_TRACE(style.name);
        const Geometry before = ClientGeometry(w);
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, style.keys));
        const auto looks = [&] { return style.titled ? Titled(w) : Undecorated(w); };
        const auto fitted = [&] {
            const Geometry g = ClientGeometry(w);
            return g.width == start.width && g.height == rows;
        };
        // Where the face was: the window manager may keep the frame's corner
        // rather than the client's, but no more than a title bar's height.
        const auto inPlace = [&] {
            const Geometry g = ClientGeometry(w);
            return std::abs(g.x - start.x) <= 10 && std::abs(g.y - start.y) <= titleBar;
        };
        const auto settled = [&] { return looks() && fitted() && inPlace(); };
        EXPECT_TRUE(WaitFor(settled) && Holds(settled, 1500))
            << "before " << Text(before) << ", now client " << Text(ClientGeometry(w))
            << ", frame " << Text(ManagerFrameGeometry(w)) << ", extents "
            << Prop(w, "_NET_FRAME_EXTENTS") << ", " << Prop(w, "_MOTIF_WM_HINTS")
            << ", backdrop above " << BackdropAbove(w) << ", expected " << start.width << "x" << rows
            << " within " << titleBar << " of " << start.x << "," << start.y;
        // The styles without a title bar have the program's bevel round the
        // tubes.
        const int border = style.titled ? 0
                                        : FrameStyleParts::For(style.sizable ? FRAME_STANDARD : FRAME_NONE)
                                              .borderWidth;
        ScreenshotAround(w, wm + "-" + std::to_string(step++) + "-" + style.name + ".png");
        // Whatever was in force before the change still is.
        EXPECT_TRUE(StaysOnTop(w, border));
    }
    EXPECT_TRUE(clock.Running());
}
