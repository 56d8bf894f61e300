// Every command of both menus, walked from one table: each row is chosen in
// the clock's context menu and in the tray icon's menu of a program that asks
// the loopback server for its version file, and must have its effect.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "LoopbackServer.h"
#include "PortLock.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace
{
// Both the walk and the modal test below bind this one port, so they take a PortLock on it before
// the LoopbackServer is built.
const int kPort = GLIMCLOCK_VENDOR_PORT;
// Used twice: the clock is started with it, and ExpectCopied formats the expected text with it.
// The two must agree or the %c text cannot match.
const char* const kLocale = "de_DE.UTF-8";
// The title bit, 8, in the decorations field of _MOTIF_WM_HINTS, which is the third number of the
// property.
const long kMwmDecorTitle = 1 << 3;

std::string ConfigPath()
{
    return std::string(std::getenv("HOME")) + "/.config/GlimClock/GlimClock.conf";
}

std::string Config()
{
    return SavedPreferences();
}

// _NET_WM_STATE can list several states at once, so the name is searched for within the property's
// text instead of being compared with all of it.
bool Above(unsigned long w)
{
    return Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

bool Below(unsigned long w)
{
    return Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_BELOW") != std::string::npos;
}

bool StartsAtLogin()
{
    return std::ifstream(std::string(std::getenv("HOME")) + "/.config/autostart/glimclock.desktop")
        .good();
}

bool Titled(unsigned long w)
{
    // Two witnesses must agree: the clock asked for a title bar, and the window manager drew one.
    // Extents come as left, right, top, bottom, so index 2 is the top edge; more than 5 pixels
    // tells a title bar from a thin border. Extents of 1, 1, 24, 1 pass and 1, 1, 1, 1 do not.
    const std::vector<long> hints = PropNumbers(w, "_MOTIF_WM_HINTS");
    const std::vector<int> extents = FrameExtents(w);
    return hints.size() >= 3 && (hints[2] & kMwmDecorTitle) && extents.size() == 4 && extents[2] > 5;
}

// Without a title bar the window asks for no decorations; only the standard
// frame may still be resized by the window manager.
bool Undecorated(unsigned long w, bool resizable)
{
    const std::vector<long> hints = PropNumbers(w, "_MOTIF_WM_HINTS");
    const bool mayResize = Prop(w, "_NET_WM_ALLOWED_ACTIONS").find("_NET_WM_ACTION_RESIZE") !=
                           std::string::npos;
    return hints.size() >= 3 && hints[2] == 0 && mayResize == resizable;
}

// The centre of the window with what the window manager puts around it.
bool Centred(unsigned long w)
{
    // The client position excludes the frame, so the frame is added back before the centre is
    // compared with 800, 600. A 300 by 60 client at 650, 579 with extents 2, 2, 20, 2 has its
    // outer corner at 648, 559 and an outer size of 304 by 82, which puts the centre at exactly
    // 800, 600. One pixel of rounding is allowed.
    const Geometry g = ClientGeometry(w);
    const std::vector<int> e = FrameExtents(w);
    if (e.size() != 4)
        return false;
    return std::abs(800 - (g.x - e[0] + (g.width + e[0] + e[1]) / 2.0)) <= 1 &&
           std::abs(600 - (g.y - e[2] + (g.height + e[2] + e[3]) / 2.0)) <= 1;
}

// Carries what a row's prepare step noted to its expect step. The clock and the server are held by
// reference, so both must outlive the session.
struct Session
{
    Session(ClockProcess& c, unsigned long w, LoopbackServer& s) : clock(c), window(w), server(s) {}

    ClockProcess& clock;
    unsigned long window;
    LoopbackServer& server;
    bool wasAbove = false;
    bool wasBelow = false;
    std::string wasDesktop;
    bool wasStarting = false;
    time_t before = 0;
    size_t notificationsBefore = 0;

    // A failed ASSERT leaves this helper but not its caller; WalkEveryRoute looks for the fatal
    // failure afterwards and ends the walk.
    void Context(const std::string& keys)
    {
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, keys)) << "context menu: " << keys;
    }
    // The saved value of one key, saved now from the context menu.
    std::string SavedValue(const std::string& key)
    {
        // With the old file gone, a value found below can only come from this save.
        std::remove(ConfigPath().c_str());
        Context("s");
        std::string value;
        WaitFor([&] {
            const std::string config = Config();
            // The leading newline ties the key to the start of a line, so a longer key with the
            // same ending does not match. A key on the very first line would not be found.
            const size_t at = config.find("\n" + key + "=");
            if (at == std::string::npos)
                return false;
            // For "\nDateFormat=2\n" at is 0 and the key has 10 characters: the value starts at
            // 12, the next newline is at 13, and 13 - 0 - 10 - 2 leaves one character, "2".
            value = config.substr(at + key.size() + 2, config.find('\n', at + 1) - at - key.size() - 2);
            return true;
        });
        // Still empty if the key did not appear in time, which fails the caller's comparison.
        return value;
    }
    void StartCopy()
    {
        // Puts a known text in the clipboard, so that ExpectCopied can tell a new copy from one
        // left by the row before.
        Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
        before = time(nullptr);
    }
    // The clipboard text must be one the format gives for a moment since
    // StartCopy: the same text, whichever menu copied it.
    void ExpectCopied(const char* locale, const char* format)
    {
        std::string text;
        ASSERT_TRUE(WaitFor([&] { return (text = Clipboard()) != "none" && !text.empty(); }, 5000, 100));
        // The copy happened at some second between StartCopy and now, so the texts of that whole
        // span are accepted; a copy made at 12:00:05 and read at 12:00:07 still passes.
        const std::set<std::string> expected = TimeTexts(locale, format, before, time(nullptr));
        EXPECT_EQ(1u, expected.count(text)) << text << " is not the " << format << " text of "
                                            << *expected.begin();
    }
    // Gives 0 when no window with that title turns up within the 15 seconds.
    unsigned long AwaitWindow(const std::string& title)
    {
        unsigned long w = 0;
        WaitFor([&] { return (w = clock.WindowTitled(title)) != 0; }, 15000, 100);
        return w;
    }
    // A modal window opened by the command: it is there, and closes.
    void ExpectModal(const std::string& title, const std::string& closeKeys = {})
    {
        // Without closeKeys the window manager is asked to close the window; with them the window
        // is activated first, so that the keys reach it. The wait at the end matters to the next
        // row, which needs the clock's own window free again.
        const unsigned long w = AwaitWindow(title);
        ASSERT_NE(0u, w) << title << " did not open";
        if (closeKeys.empty())
            Run("wmctrl -i -c " + std::to_string(w));
        else
        {
            Run("xdotool windowactivate --sync " + std::to_string(w) + " 2>/dev/null");
            Key(closeKeys);
        }
        ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled(title) == 0; })) << title << " stayed";
    }
};

// Two items share the letter F, and GTK remembers which of them a letter
// reached last in a menu it keeps: the submenu is reached by position.
const std::string kDateFormat = "Down Down Down Down Down Down Down Return ";

// One row of the walk. prepare may be null and is then skipped; expect is called unchecked, so a
// row must have one.
struct Route
{
    const char* label;
    std::string keys;  // the same in both menus
    bool inTray;
    std::function<void(Session&)> prepare;
    std::function<void(Session&)> expect;
};

// The order is part of the test, since all rows act on one running program. The last date row
// leaves 1 for the save row to find, the saved standard frame is what the reload row returns to,
// and Exit must stay last. kDateFormat has to be defined above, because the rows are built from it
// at startup.
const std::vector<Route> kRoutes = {
    {"&No Frame", "n", true, nullptr,
     [](Session& s) { EXPECT_TRUE(WaitFor([&] { return Undecorated(s.window, false); })); }},
    {"&Movable Frame", "m", true, nullptr,
     [](Session& s) { EXPECT_TRUE(WaitFor([&] { return Titled(s.window); })); }},
    {"Standard &Frame", "Down Down Return", true, nullptr,
     [](Session& s) { EXPECT_TRUE(WaitFor([&] { return Undecorated(s.window, true); })); }},
    {"Always on &Top", "t", true, [](Session& s) { s.wasAbove = Above(s.window); },
     [](Session& s) { EXPECT_TRUE(WaitFor([&] { return Above(s.window) != s.wasAbove; })); }},
    {"&Visible on All Workspaces", "v", true,
     [](Session& s) { s.wasDesktop = Prop(s.window, "_NET_WM_DESKTOP"); },
     [](Session& s) {
         EXPECT_TRUE(WaitFor([&] { return Prop(s.window, "_NET_WM_DESKTOP") != s.wasDesktop; }))
             << s.wasDesktop;
     }},
    {"Keep &Below Other Windows", "b", true, [](Session& s) { s.wasBelow = Below(s.window); },
     [](Session& s) {
         // The item must flip the state, and the window may not be above and below at once,
         // whatever the rows before left behind.
         EXPECT_TRUE(WaitFor([&] {
             return Below(s.window) != s.wasBelow && !(Below(s.window) && Above(s.window));
         })) << Prop(s.window, "_NET_WM_STATE");
     }},
    {"Start at &Login", "l", true, [](Session& s) { s.wasStarting = StartsAtLogin(); },
     [](Session& s) { EXPECT_TRUE(WaitFor([&] { return StartsAtLogin() != s.wasStarting; })); }},
    // Each date order differs from the one before it.
    {"&DD:MM:YY", kDateFormat + "d", true, nullptr,
     [](Session& s) { EXPECT_EQ("0", s.SavedValue("DateFormat")); }},
    {"&YY:MM:DD", kDateFormat + "y", true, nullptr,
     [](Session& s) { EXPECT_EQ("2", s.SavedValue("DateFormat")); }},
    {"&MM:DD:YY", kDateFormat + "m", true, nullptr,
     [](Session& s) { EXPECT_EQ("1", s.SavedValue("DateFormat")); }},
    {"&Save Preferences", "s", true,
     [](Session& s) {
         // The date row before this one already saved DateFormat=1; if that file stayed, the check
         // would pass without a new save.
         std::remove(ConfigPath().c_str());
         Run("dunstctl close-all");
         s.notificationsBefore = Notifications("Preferences saved.");
     },
     [](Session& s) {
         EXPECT_TRUE(WaitFor([] { return Config().find("DateFormat=1\n") != std::string::npos; }))
             << Config();
         EXPECT_TRUE(WaitFor([&] {
             Run("dunstctl close-all");
             return Notifications("Preferences saved.") == s.notificationsBefore + 1;
         }));
     }},
    // Saved above: standard frame; changed since: no frame.
    {"&Reload Preferences", "r", true,
     [](Session& s) {
         // Changed through the context menu in both walks, so the reload alone goes through the
         // menu under test. The wait that follows keeps the old standard frame from passing as the
         // result of the reload.
         s.Context("n");
         ASSERT_TRUE(WaitFor([&] { return Undecorated(s.window, false); }));
     },
     [](Session& s) { EXPECT_TRUE(WaitFor([&] { return Undecorated(s.window, true); })); }},
    {"Default &Preferences", "p", true,
     [](Session& s) {
         // Takes the title bar away and moves the window off centre, so that the expected state
         // cannot hold before the command is chosen.
         s.Context("n");
         ASSERT_TRUE(WaitFor([&] { return Undecorated(s.window, false); }));
         Run("xdotool windowmove --sync " + std::to_string(s.window) + " 40 50");
         ASSERT_TRUE(WaitFor([&] { return ClientGeometry(s.window).x == 40; }));
     },
     [](Session& s) {
         EXPECT_TRUE(WaitFor([&] { return Titled(s.window) && Above(s.window) && Centred(s.window); }))
             << Prop(s.window, "_NET_FRAME_EXTENTS");
     }},
    {"&Copy DateTime", "c", true, [](Session& s) { s.StartCopy(); },
     [](Session& s) { s.ExpectCopied(kLocale, "%c"); }},
    {"Copy &ISO DateTime", "i", true, [](Session& s) { s.StartCopy(); },
     [](Session& s) { s.ExpectCopied("C", "%Y-%m-%dT%H:%M:%S"); }},
    {"Stop&watch", "w", true, nullptr, [](Session& s) { s.ExpectModal("Stopwatch"); }},
    {"&About GlimClock...", "a", false, nullptr,
     [](Session& s) { s.ExpectModal("About GlimClock..."); }},
    {"Check for &Updates...", "u", false,
     [](Session& s) { s.server.Serve("OtherTool, 1.4\nGlimClock, 3.3\n"); },
     [](Session& s) {
         s.ExpectModal("Update Available", "alt+n");
         EXPECT_EQ(1u, s.server.Requests().size());
     }},
    {"E&xit GlimClock", "x", true, nullptr,
     [](Session& s) { EXPECT_EQ(0, s.clock.WaitExit(10000)) << s.clock.ErrorOutput(); }},
};

// The lock, the server and the clock are built in this order and destroyed in reverse: the clock
// goes first and the port lock is released last.
void WalkEveryRoute(bool fromTray)
{
    PortLock lock(kPort);
    LoopbackServer server(kPort);
    ASSERT_TRUE(server.Ok()) << "port " << kPort << " is taken";
    // German formats, English texts.
    ClockProcess clock({std::string("LC_ALL=") + kLocale, "LANGUAGE=en"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    if (fromTray)
    {
        ASSERT_NE(0u, TrayMenu::Icon());
    }
    Session session{clock, w, server};
    for (const Route& route : kRoutes)
    {
        if (fromTray && !route.inTray)
            continue;
        SCOPED_TRACE(route.label);
        if (route.prepare)
            route.prepare(session);
        // An ASSERT inside a row's function leaves that function alone. The walk must stop here
        // itself, because later rows build on the state of earlier ones.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        if (fromTray)
        {
            ASSERT_TRUE(TrayMenu::Choose(clock, route.keys));
        }
        else
        {
            session.Context(route.keys);
        }
        route.expect(session);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    // The last row was Exit, so the program must be gone by now.
    EXPECT_FALSE(clock.Running());
}
}  // namespace

TEST(Routing, EveryCommandOfTheContextMenuHasItsEffect)
{
    WalkEveryRoute(false);
}

TEST(Routing, EveryCommandOfTheTrayMenuHasItsEffect)
{
    WalkEveryRoute(true);
}

namespace
{
struct OpenModal
{
    const char* title;
    const char* contextKeys;  // the command that opens it
};

const OpenModal kModals[] = {
    {"Stopwatch", "w"},
    {"About GlimClock...", "a"},
    {"Update Available", "u"},
};

// True if one of the signs occurs anywhere in the text; "runtime error:" is how the undefined
// behaviour sanitizer words its reports.
bool SanitizerReport(const std::string& errors)
{
    for (const char* sign : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        if (errors.find(sign) != std::string::npos)
            return true;
    return false;
}
}  // namespace

// The tray's menu still works while a modal window holds the clock's: Exit
// must close that window and then the program, without a report from the
// sanitizers in that build.
TEST(Routing, ExitFromTheTrayWhileAModalWindowIsOpenEndsTheProgram)
{
    PortLock lock(kPort);
    LoopbackServer server(kPort);
    ASSERT_TRUE(server.Ok()) << "port " << kPort << " is taken";
    server.Serve("GlimClock, 3.3\n");
    for (const OpenModal& modal : kModals)
    {
        SCOPED_TRACE(modal.title);
        // A new program for each modal window, since each round ends with Exit.
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        ASSERT_NE(0u, TrayMenu::Icon());
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, modal.contextKeys));
        // Exit may be chosen only once the modal window is up; sooner, this would test an ordinary
        // exit.
        ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled(modal.title) != 0; }, 15000, 100));

        ASSERT_TRUE(TrayMenu::Choose(clock, "x"));  // E&xit GlimClock
        EXPECT_EQ(0, clock.WaitExit(20000)) << clock.ErrorOutput();
        // Read after the exit, because leaks are reported as the process ends.
        EXPECT_FALSE(SanitizerReport(clock.ErrorOutput())) << clock.ErrorOutput();
    }
}

