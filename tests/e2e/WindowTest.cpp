#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace
{
// The context menu opens with nothing selected and skips separators, so
// these pick the first three items and the fourth, "Always on &Top".
const char* const kStyleKeys[] = {"Down Return", "Down Down Return", "Down Down Down Return"};
const char* const kStayOnTopKeys = "Down Down Down Down Return";

const long kMwmDecorTitle = 1 << 3;

bool HasState(unsigned long window, const std::string& atom)
{
    return Prop(window, "_NET_WM_STATE").find(atom) != std::string::npos;
}

bool Above(unsigned long window)
{
    return HasState(window, "_NET_WM_STATE_ABOVE");
}

// What the window manager lets the user do, not just what was asked for.
bool WmMayResize(unsigned long window)
{
    return Prop(window, "_NET_WM_ALLOWED_ACTIONS").find("_NET_WM_ACTION_RESIZE") !=
           std::string::npos;
}

bool Titled(unsigned long window)
{
    const std::vector<long> hints = PropNumbers(window, "_MOTIF_WM_HINTS");
    const std::vector<int> extents = FrameExtents(window);
    return hints.size() >= 3 && (hints[2] & kMwmDecorTitle) && extents.size() == 4 &&
           extents[2] > 5;
}

// The styles without a title bar ask for no decorations at all and draw
// their border themselves.
bool Undecorated(unsigned long window)
{
    const std::vector<long> hints = PropNumbers(window, "_MOTIF_WM_HINTS");
    return hints.size() >= 3 && hints[2] == 0 &&
           FrameExtents(window) == std::vector<int>{0, 0, 0, 0};
}

bool SameSize(const Geometry& a, const Geometry& b)
{
    return a.width == b.width && a.height == b.height;
}

bool SamePlace(const Geometry& a, const Geometry& b)
{
    return a.x == b.x && a.y == b.y;
}

// Opens the context menu with a right click, sends the keys and waits for
// the menu to close.
bool Choose(ClockProcess& clock, unsigned long window, const std::string& keys)
{
    const size_t before = clock.VisibleWindows().size();
    ClickAt(window, 150, 30, 3);
    if (!WaitFor([&] { return clock.VisibleWindows().size() > before; }, 5000))
        return false;
    Key(keys);
    return WaitFor([&] { return clock.VisibleWindows().size() <= before; }, 5000);
}

// Chooses a frame style and waits until the window manager shows it.
bool ApplyStyle(ClockProcess& clock, unsigned long window, int style)
{
    if (!Choose(clock, window, kStyleKeys[style]))
        return false;
    return WaitFor([&] {
        switch (style)
        {
            case 0: return Titled(window) && WmMayResize(window);
            case 1: return Undecorated(window) && WmMayResize(window);
            default: return Undecorated(window) && !WmMayResize(window);
        }
    });
}

// The last menu command is done once the stay-on-top toggle after it shows.
bool ToggleStayOnTopAndWait(ClockProcess& clock, unsigned long window)
{
    const bool wasAbove = Above(window);
    return Choose(clock, window, kStayOnTopKeys) &&
           WaitFor([&] { return Above(window) != wasAbove; });
}

std::string FilesNamedAfterTheProgram()
{
    return Output("find \"$HOME\" -iname '*glimclock*' 2>/dev/null");
}
}  // namespace

TEST(Window, OpensAsSmallStayOnTopToolWindow)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const Geometry g = ClientGeometry(w);
    EXPECT_EQ(305, g.width);
    EXPECT_EQ(62, g.height);
    EXPECT_NE(std::string::npos, Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"));
    EXPECT_NE(std::string::npos, Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_NE(std::string::npos,
              Prop(w, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_EQ(1u, clock.VisibleWindows().size()) << "no dialog at start-up";

    // The icon in every size drawn, each with something to see, for window
    // lists and switchers to take theirs from.
    // As plain numbers: xprop would otherwise draw the icons as text.
    std::vector<long> icon;
    {
        std::istringstream in(Output("xprop -id " + std::to_string(w) +
                                     " -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON"));
        std::string item;
        in.ignore(64, ' ');
        while (std::getline(in, item, ','))
            icon.push_back(std::strtol(item.c_str(), nullptr, 0));
    }
    std::vector<long> sizes;
    for (size_t i = 0; i + 2 <= icon.size();)
    {
        const long width = icon[i], height = icon[i + 1];
        const size_t pixels = static_cast<size_t>(width * height);
        ASSERT_LE(i + 2 + pixels, icon.size()) << "a " << width << "x" << height << " icon cut short";
        EXPECT_EQ(width, height);
        const auto begin = icon.begin() + static_cast<long>(i) + 2;
        EXPECT_TRUE(std::any_of(begin, begin + static_cast<long>(pixels),
                                [](long argb) { return ((argb >> 24) & 0xFF) > 0; }))
            << "the " << width << "-pixel icon is transparent";
        sizes.push_back(width);
        i += 2 + pixels;
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ((std::vector<long>{16, 24, 32, 48, 64, 128}), sizes);
}

TEST(Window, FrameStylesRedecorateTheWindowAndSnapItsHeightToTubeRows)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    EXPECT_TRUE(Titled(w)) << Prop(w, "_MOTIF_WM_HINTS") << " " << Prop(w, "_NET_FRAME_EXTENTS");
    EXPECT_TRUE(WmMayResize(w));

    ASSERT_TRUE(Choose(clock, w, kStyleKeys[1]));
    EXPECT_TRUE(WaitFor([&] { return Undecorated(w) && ClientGeometry(w).height == 63; }))
        << Prop(w, "_NET_FRAME_EXTENTS") << ", height " << ClientGeometry(w).height;
    EXPECT_EQ(305, ClientGeometry(w).width);
    EXPECT_TRUE(WmMayResize(w)) << "the standard frame stays sizable";

    ASSERT_TRUE(Choose(clock, w, kStyleKeys[2]));
    EXPECT_TRUE(WaitFor([&] { return !WmMayResize(w); }))
        << "the plain border must not be usable for sizing";
    EXPECT_TRUE(Undecorated(w)) << Prop(w, "_NET_FRAME_EXTENTS");
    EXPECT_EQ(63, ClientGeometry(w).height);

    ASSERT_TRUE(Choose(clock, w, kStyleKeys[0]));
    EXPECT_TRUE(WaitFor([&] { return Titled(w); })) << Prop(w, "_NET_FRAME_EXTENTS");
    EXPECT_TRUE(WmMayResize(w));
    const Geometry g = ClientGeometry(w);
    EXPECT_EQ(305, g.width);
    EXPECT_EQ(63, g.height);
    EXPECT_TRUE(clock.Running());
}

TEST(Window, ChoosingTheAppliedStyleLeavesTheWindowAlone)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();

    // 62 is not a whole tube row at this width: a fit would make it 63.
    const Geometry initial = ClientGeometry(w);
    ASSERT_TRUE(Choose(clock, w, kStyleKeys[0]));
    ASSERT_TRUE(ToggleStayOnTopAndWait(clock, w));
    EXPECT_TRUE(SameSize(initial, ClientGeometry(w))) << ClientGeometry(w).height;
    EXPECT_TRUE(Titled(w));

    // A size the user dragged to survives choosing the same style again.
    ASSERT_TRUE(ApplyStyle(clock, w, 1));
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 63; }));
    const Geometry fitted = ClientGeometry(w);
    Drag(w, fitted.width - 2, fitted.height - 2, fitted.width + 58, fitted.height + 38);
    ASSERT_TRUE(WaitFor([&] { return !SameSize(fitted, ClientGeometry(w)); }));
    const Geometry dragged = ClientGeometry(w);
    ASSERT_TRUE(Choose(clock, w, kStyleKeys[1]));
    ASSERT_TRUE(ToggleStayOnTopAndWait(clock, w));
    const Geometry after = ClientGeometry(w);
    EXPECT_TRUE(SameSize(dragged, after))
        << dragged.width << "x" << dragged.height << " became " << after.width << "x"
        << after.height;
    EXPECT_TRUE(Undecorated(w));
}

TEST(Window, AlwaysOnTopTogglesTheAboveState)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_TRUE(Above(w));
    const Geometry before = ClientGeometry(w);

    ASSERT_TRUE(Choose(clock, w, kStayOnTopKeys));
    EXPECT_TRUE(WaitFor([&] { return !Above(w); })) << Prop(w, "_NET_WM_STATE");
    EXPECT_TRUE(HasState(w, "_NET_WM_STATE_SKIP_TASKBAR"));

    ASSERT_TRUE(Choose(clock, w, kStayOnTopKeys));
    EXPECT_TRUE(WaitFor([&] { return Above(w); })) << Prop(w, "_NET_WM_STATE");
    EXPECT_TRUE(SameSize(before, ClientGeometry(w)));
    EXPECT_TRUE(Titled(w));
}

TEST(Window, DraggingTheFaceMovesTheWindowInEveryStyle)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    for (int style = 0; style < 3; ++style)
    {
        SCOPED_TRACE("frame style " + std::to_string(style));
        if (style > 0)
        {
            ASSERT_TRUE(ApplyStyle(clock, w, style));
        }
        const Geometry from = ClientGeometry(w);
        const int dx = style == 1 ? 70 : -70, dy = style == 2 ? -40 : 40;
        const int cx = from.width / 2, cy = from.height / 2;
        Drag(w, cx, cy, cx + dx, cy + dy);
        EXPECT_TRUE(WaitFor([&] {
            const Geometry g = ClientGeometry(w);
            return std::abs(g.x - (from.x + dx)) <= 2 && std::abs(g.y - (from.y + dy)) <= 2;
        }, 3000)) << "from " << from.x << "," << from.y << " to " << ClientGeometry(w).x << ","
                  << ClientGeometry(w).y;
        EXPECT_TRUE(SameSize(from, ClientGeometry(w)));
    }
}

TEST(Window, CornerGripResizesOnlyTheSizableStyles)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const int dx = 60, dy = 40;
    for (int style = 0; style < 3; ++style)
    {
        SCOPED_TRACE("frame style " + std::to_string(style));
        if (style > 0)
        {
            ASSERT_TRUE(ApplyStyle(clock, w, style));
        }
        const Geometry from = ClientGeometry(w);
        // Inside the client, within the grip margin of its bottom-right corner.
        const int gx = from.width - 2, gy = from.height - 2;
        Drag(w, gx, gy, gx + dx, gy + dy);
        if (style < 2)
        {
            EXPECT_TRUE(WaitFor([&] {
                const Geometry g = ClientGeometry(w);
                return std::abs(g.width - (from.width + dx)) <= 2 &&
                       std::abs(g.height - (from.height + dy)) <= 2;
            }, 3000)) << ClientGeometry(w).width << "x" << ClientGeometry(w).height;
            EXPECT_TRUE(SamePlace(from, ClientGeometry(w)));
            continue;
        }
        // The plain border: the same drag moves the window instead.
        EXPECT_TRUE(WaitFor([&] {
            const Geometry g = ClientGeometry(w);
            return std::abs(g.x - (from.x + dx)) <= 2 && std::abs(g.y - (from.y + dy)) <= 2;
        }, 3000));
        EXPECT_TRUE(SameSize(from, ClientGeometry(w)));

        // Nor does its outermost pixel, the border, size it.
        const Geometry moved = ClientGeometry(w);
        Drag(w, moved.width - 1, moved.height - 1, moved.width - 1 + dx, moved.height - 1 + dy);
        EXPECT_FALSE(WaitFor([&] { return !SameSize(moved, ClientGeometry(w)); }, 1000))
            << ClientGeometry(w).width << "x" << ClientGeometry(w).height;
    }
}

TEST(Window, EveryWayOfClosingEndsTheProgramAtOnceWithoutWritingFiles)
{
    struct Route
    {
        const char* name;
        std::function<void(ClockProcess&, unsigned long)> close;
    };
    const Route routes[] = {
        {"window manager's close request",
         [](ClockProcess&, unsigned long w) { e2e::Run("wmctrl -i -c " + std::to_string(w)); }},
        {"Alt+F4",
         [](ClockProcess& clock, unsigned long w) {
             // The window manager closes the window it has focused; the key
             // does nothing until the clock is that window and holds the
             // keyboard focus too.
             // On a loaded machine the window manager has been seen to drop
             // the key now and then; the clock's side of this route is the
             // same close request as above, so a second press is fair.
             const std::string id = std::to_string(w);
             for (int attempt = 0; attempt < 3; ++attempt)
             {
                 e2e::Run("xdotool windowactivate " + id);
                 ASSERT_TRUE(WaitFor([&] {
                     return Output("xdotool getactivewindow") == id &&
                            Output("xdotool getwindowfocus") == id;
                 })) << "the clock never got the focus";
                 Key("alt+F4");
                 if (WaitFor([&] { return clock.VisibleWindows().empty(); }, 5000))
                     return;
             }
         }},
        // The menus show Ctrl+Q beside their Exit item.
        {"Ctrl+Q",
         [](ClockProcess&, unsigned long w) {
             e2e::Run("xdotool windowactivate --sync " + std::to_string(w));
             WaitFor([&] { return Output("xdotool getactivewindow") == std::to_string(w); });
             Key("ctrl+q");
         }},
        {"close box of the title bar",
         [](ClockProcess&, unsigned long w) {
             // The close box is the right-most button of the title bar, about
             // as wide as the bar is high.
             const Geometry g = ClientGeometry(w);
             const std::vector<int> e = FrameExtents(w);
             ASSERT_EQ(4u, e.size());
             const int x = g.x + g.width - e[2] / 2, y = g.y - e[2] / 2;
             e2e::Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                      " sleep 0.2 click 1");
         }},
        {"menu mnemonic x",
         [](ClockProcess& clock, unsigned long w) { EXPECT_TRUE(Choose(clock, w, "x")); }},
        // Exit is the last item, as on every desktop.
        {"menu's Exit by the End key",
         [](ClockProcess& clock, unsigned long w) { EXPECT_TRUE(Choose(clock, w, "End Return")); }},
    };
    for (const Route& route : routes)
    {
        SCOPED_TRACE(route.name);
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        route.close(clock, w);
        // Gone from the screen at once shows the close was taken; the exit
        // that follows may be slow under a sanitizer's leak check at exit.
        EXPECT_TRUE(WaitFor([&] { return clock.VisibleWindows().empty(); }, 5000))
            << "the window stayed";
        EXPECT_EQ(0, clock.WaitExit(60000)) << clock.ErrorOutput();
        EXPECT_EQ("", FilesNamedAfterTheProgram());
    }
}

TEST(Window, StartsWithoutDialogAndDrawsInEveryLocale)
{
    const char* const locales[] = {
        "C", "en_US.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8",
        "pt_BR.UTF-8",  // a known language whose locale is not generated here
        "xx_XX.UTF-8",  // no such language at all
    };
    for (const char* locale : locales)
    {
        SCOPED_TRACE(locale);
        ClockProcess clock({std::string("LANG=") + locale, std::string("LC_ALL=") + locale});
        const unsigned long w = clock.Window(10000);
        if (w == 0)
        {
            // A modal box during construction keeps the clock from showing.
            ADD_FAILURE() << "no clock window; windows of the process: "
                          << clock.VisibleWindows().size() << "; " << clock.ErrorOutput();
            continue;
        }
        EXPECT_FALSE(WaitFor([&] { return clock.VisibleWindows().size() != 1; }, 2000, 100))
            << clock.VisibleWindows().size() << " windows: " << clock.ErrorOutput();
        EXPECT_GT(Brightness(Capture(w)), 10) << "the face looks black";
        EXPECT_TRUE(clock.Running());
    }
}

TEST(Window, RedrawsTheSecondsTubeEverySecond)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    // The right-most tube of the time row: five tubes and two colons to its left.
    const auto secondsUnits = [&] { return Crop(Capture(w), 5 * 44 + 2 * 20, 0, 45, 62); };
    Image last = secondsUnits();
    ASSERT_FALSE(last.Empty());
    int changes = 0;
    const double end = NowSeconds() + 3.2;
    while (NowSeconds() < end)
    {
        Sleep(100);
        const Image now = secondsUnits();
        ASSERT_FALSE(now.Empty());
        if (MeanAbsDiff(last, now) > 2)
        {
            ++changes;
            last = now;
        }
    }
    EXPECT_GE(changes, 2);
}
