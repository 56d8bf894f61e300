/*
 * Drives the clock's tray icon in a live X session and checks what comes of it in window
 * properties, the saved preferences, the clipboard and the notification history. Each test starts
 * its own clock and waits for its window, then works the icon's menu through TrayMenu and the
 * clock's own menu through ClockMenu, so that the two can be compared. Some tests take an empty
 * Config() to mean that nothing has been saved yet, so they need a fresh home. The last two stop
 * the session's tray host and do not bring it back.
 */
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>

using namespace e2e;

namespace
{
// Whether the window sits inside one of the windows of the given class.
bool InsideWindowOfClass(unsigned long window, const std::string& cls)
{
    // Hosts are looked up by both parts of the window class. The walk starts at the parent, so the
    // window itself does not count, and ends when ParentOf gives 0.
    std::istringstream in(Run("xdotool search --class '" + cls + "'; xdotool search --classname '" +
                              cls + "'").out);
    std::vector<unsigned long> hosts;
    for (unsigned long h; in >> h;)
        hosts.push_back(h);
    for (unsigned long w = ParentOf(window); w != 0; w = ParentOf(w))
        for (unsigned long h : hosts)
            if (w == h)
                return true;
    return false;
}

bool Above(unsigned long window) { return KeptAbove(window); }
bool Titled(unsigned long window) { return HasTitleBar(window); }
std::string Config() { return SavedPreferences(); }

std::string CopyWith(const std::function<bool()>& choose)
{
    // A known text goes in first, so any other text must come from the choice. Empty means the
    // choice failed; "none" means nothing was copied within five seconds.
    Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
    if (!choose())
        return {};
    std::string text;
    WaitFor([&] { return (text = Clipboard()) != "none"; }, 5000, 100);
    return text;
}

// The shape of a text: digits stand for any digit, so texts copied a
// second apart compare equal.
std::string Shape(std::string text)
{
    // For example, 22:05:31 becomes 99:99:99, while separators, letters and the number of digits
    // still have to match.
    for (char& c : text)
        if (c >= '0' && c <= '9')
            c = '9';
    return text;
}

// Stops the session's tray host, so the desktop has none.
void StopTrayHost()
{
    // An ASSERT here leaves only this helper; the calling test goes on.
    const char* pid = std::getenv("GLIM_TRAY_HOST_PID");
    ASSERT_NE(nullptr, pid);
    kill(std::atoi(pid), SIGTERM);
    // The signal is not immediate: a clock started too early could still find the old tray.
    ASSERT_TRUE(WaitFor([] { return Output("xdotool search --class trayer").empty(); }));
}
}  // namespace

TEST(Tray, IconIsEmbeddedInTheTrayAndShowsTheProgramIcon)
{
    ClockProcess clock;
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    const unsigned long icon = TrayMenu::Icon();
    ASSERT_NE(0u, icon);
    EXPECT_TRUE(InsideWindowOfClass(icon, "trayer"));
    // The picture fills the tray's row rather than a scaled-down corner of it.
    Image shown;
    // The assignment keeps the very picture that passed, so the count below looks at the same one.
    ASSERT_TRUE(WaitFor([&] { return Brightness(shown = Capture(icon)) > 20; }));
    int lit = 0;
    // Each comparison adds 0 or 1, which counts the pixels whose red is above 120.
    for (uint32_t p : shown.pixels)
        lit += ((p >> 16) & 0xFF) > 120;
    EXPECT_GT(lit, 20) << "the tube's glow";
    Screenshot(icon, "tray-icon.png");
}

TEST(Tray, SettingsChosenInTheTrayRestyleTheClock)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    // The menu items switch a setting over, so the expectations below hold only from this starting
    // state.
    ASSERT_TRUE(Titled(w) && Above(w));

    ASSERT_TRUE(TrayMenu::Choose(clock, "n"));  // &No Frame
    EXPECT_TRUE(WaitFor([&] { return FrameExtents(w) == std::vector<int>{0, 0, 0, 0}; }))
        << Prop(w, "_NET_FRAME_EXTENTS");
    ASSERT_TRUE(TrayMenu::Choose(clock, "t"));  // Always on &Top
    EXPECT_TRUE(WaitFor([&] { return !Above(w); })) << Prop(w, "_NET_WM_STATE");
    ASSERT_TRUE(TrayMenu::Choose(clock, "f f Return y"));  // Date &Format... / &YY:MM:DD

    // The context menu shows and saves what the tray set.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
    // Only the first setting is waited for; the other two are then read from the same save.
    EXPECT_TRUE(WaitFor([] { return Config().find("DateFormat=2\n") != std::string::npos; }))
        << Config();
    EXPECT_NE(std::string::npos, Config().find("SmallFrame=2\n")) << Config();
    EXPECT_NE(std::string::npos, Config().find("AlwaysOnTop=0\n")) << Config();

    // And the other way round: the tray acts on what the context menu set.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "m"));  // &Movable Frame
    ASSERT_TRUE(WaitFor([&] { return Titled(w); }));
    // The tray switched this off earlier, so the same key now has to switch it on, and the title
    // bar the context menu brought back must survive.
    ASSERT_TRUE(TrayMenu::Choose(clock, "t"));
    EXPECT_TRUE(WaitFor([&] { return Above(w); }));
    EXPECT_TRUE(Titled(w));
    EXPECT_TRUE(clock.Running());
}

TEST(Tray, CopyGivesTheContextMenusTexts)
{
    // German formats, English texts.
    ClockProcess clock({"LC_ALL=de_DE.UTF-8", "LANGUAGE=en"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_NE(0u, TrayMenu::Icon());
    for (const char* key : {"c", "i"})
    {
        SCOPED_TRACE(key);
        // The two copies are made one after the other and their times may differ, so only their
        // shapes are compared. A menu using another locale's format would still show up through
        // its separators.
        const std::string fromTray = CopyWith([&] { return TrayMenu::Choose(clock, key); });
        const std::string fromClock =
            CopyWith([&] { return ClockMenu::Choose(clock.Pid(), w, key); });
        ASSERT_FALSE(fromTray.empty());
        EXPECT_EQ(Shape(fromClock), Shape(fromTray)) << fromClock << " / " << fromTray;
    }
}

TEST(Tray, SaveRunsOnlyAfterTheMenuHasClosed)
{
    ClockProcess clock;
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    // dunst moves a notification into its history when it closes, so open ones are closed before
    // counting. The count is a baseline, as the history may hold earlier ones.
    e2e::Run("dunstctl close-all");
    const size_t before = Notifications("Preferences saved.");
    const unsigned long icon = TrayMenu::Icon();
    ASSERT_NE(0u, icon);
    // The menu is worked by hand here: TrayMenu::Choose returns only after the menu has closed,
    // too late to see which came first.
    ClickAt(icon, 8, 8, 3);
    ASSERT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window != 0; }, 5000));
    Key("s");
    bool menuOpenWhenSaved = false;
    ASSERT_TRUE(WaitFor([&] {
        // No preferences exist until the save, so the first non-empty reading marks it, and the
        // menu is looked for at that very moment.
        if (Config().empty())
            return false;
        menuOpenWhenSaved = ClockMenu::Find(clock.Pid()).window != 0;
        return true;
    }));
    EXPECT_FALSE(menuOpenWhenSaved);
    EXPECT_TRUE(WaitFor([&] {
        e2e::Run("dunstctl close-all");
        return Notifications("Preferences saved.") == before + 1;
    }));
}

TEST(Tray, ExitEndsTheProgram)
{
    ClockProcess clock;
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    ASSERT_TRUE(TrayMenu::Choose(clock, "x"));  // E&xit GlimClock
    // A status of 0 tells a regular exit from a crash or an error.
    EXPECT_EQ(0, clock.WaitExit(10000)) << clock.ErrorOutput();
}

TEST(Tray, ClickRaisesTheClockAndChangesNothingElse)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    // While kept above, the clock could not be covered and the click would have nothing to raise.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));  // no longer above the rest
    ASSERT_TRUE(WaitFor([&] { return !Above(w); }));
    const Geometry g = ClientGeometry(w);

    // Another window over the clock.
    CoveringWindow cover(g);
    ASSERT_GT(cover.pid, 0);
    ASSERT_NE(0u, cover.window);
    e2e::Run("xdotool windowactivate --sync " + std::to_string(cover.window));
    // The tray's dock stays above both.
    const auto clockAbove = [&] { return StackedAbove(w, cover.window); };
    // The clock must really be covered first, or the check after the click would pass without it.
    ASSERT_TRUE(WaitFor([&] { return !clockAbove(); }));

    // Button 1 is the plain click; the menu opens with button 3.
    ClickAt(TrayMenu::Icon(), 8, 8, 1);
    EXPECT_TRUE(WaitFor(clockAbove)) << Output("xprop -root _NET_CLIENT_LIST_STACKING");
    const Geometry after = ClientGeometry(w);
    EXPECT_EQ(g.x, after.x);
    EXPECT_EQ(g.y, after.y);
    EXPECT_EQ(g.width, after.width);
    EXPECT_EQ(g.height, after.height);
    EXPECT_FALSE(Above(w)) << "the setting is unchanged";
    EXPECT_TRUE(Titled(w));
    // Always on Top was changed above but not saved, so a click that saved would leave a file
    // here.
    EXPECT_TRUE(Config().empty()) << "nothing saved";
}

TEST(Tray, WithoutTrayHostOneWarningAndTheClockRunsOn)
{
    // Stopped before the clock starts, so that it finds no tray from the outset.
    StopTrayHost();
    e2e::Run("dunstctl close-all");
    const size_t before = Notifications("Glimclock unable to set task bar icon.");
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    EXPECT_TRUE(WaitFor([&] {
        e2e::Run("dunstctl close-all");
        return Notifications("Glimclock unable to set task bar icon.") > before;
    }));
    EXPECT_NE(std::string::npos, e2e::Run("dunstctl history").out.find("Glimclock Warning"));
    // The wait above ends at the first warning; this second gives a repeated one time to appear
    // before the exact count.
    Sleep(1000);
    e2e::Run("dunstctl close-all");
    EXPECT_EQ(before + 1, Notifications("Glimclock unable to set task bar icon.")) << "exactly one";

    // The clock works as ever, and a tray started later takes the icon in.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "n"));
    EXPECT_TRUE(WaitFor([&] { return FrameExtents(w) == std::vector<int>{0, 0, 0, 0}; }));
    // The shell prints the background process's id through $!. tint2's own output is redirected so
    // that it does not hold open the pipe Output reads.
    const pid_t tint2 = std::atoi(Output("tint2 >/dev/null 2>&1 & echo $!").c_str());
    ASSERT_GT(tint2, 0);
    const unsigned long icon = TrayMenu::Icon(15000);
    ASSERT_NE(0u, icon);
    EXPECT_TRUE(InsideWindowOfClass(icon, "tint2"));
    // No Frame was set from the context menu, so a title bar coming back shows that the late
    // icon's menu reaches the clock.
    ASSERT_TRUE(TrayMenu::Choose(clock, "m"));  // the menu acts on the clock
    EXPECT_TRUE(WaitFor([&] { return Titled(w); }));

    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "x"));
    EXPECT_EQ(0, clock.WaitExit(10000)) << clock.ErrorOutput();
    kill(tint2, SIGTERM);
}

TEST(Tray, WithoutTrayHostOrNotificationServiceTheFallbackWarns)
{
    StopTrayHost();
    // No bus listens at this address, so the warning cannot go out as a desktop notification.
    ClockProcess clock({"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    // The toolkit's own popup, beside the clock.
    EXPECT_TRUE(WaitFor([&] { return clock.VisibleWindows().size() == 2; }));
    // The clock's own menu must still work beside the popup, and the program must end with status
    // 0.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "x"));
    EXPECT_EQ(0, clock.WaitExit(10000)) << clock.ErrorOutput();
}
