#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "XView.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace e2e;
namespace fs = std::filesystem;

namespace
{
std::string Home()
{
    return std::getenv("HOME");
}

std::string ConfigPath()
{
    return Home() + "/.config/GlimClock/GlimClock.conf";
}

void WriteConfig(const std::string& contents)
{
    fs::create_directories(Home() + "/.config/GlimClock");
    std::ofstream(ConfigPath(), std::ios::binary) << contents;
}

Geometry Outer(unsigned long window)
{
    return OuterGeometry(window);
}

std::string Text(const Geometry& g)
{
    return std::to_string(g.x) + "," + std::to_string(g.y) + " " + std::to_string(g.width) + "x" +
           std::to_string(g.height);
}

bool Same(const Geometry& a, const Geometry& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Above(unsigned long window)
{
    return Prop(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

bool Titled(unsigned long window)
{
    const std::vector<int> e = FrameExtents(window);
    return e.size() == 4 && e[2] > 1;
}

std::string SavedFile(bool onTop, int frameStyle, int dateFormat, const Geometry& outer)
{
    return "[INIT]\nAlwaysOnTop=" + std::to_string(onTop) +
           "\nSmallFrame=" + std::to_string(frameStyle) +
           "\nDateFormat=" + std::to_string(dateFormat) +
           "\nWindowLeft=" + std::to_string(outer.x) + "\nWindowTop=" + std::to_string(outer.y) +
           "\nWindowRight=" + std::to_string(outer.x + outer.width) +
           "\nWindowBottom=" + std::to_string(outer.y + outer.height) +
           "\nAllWorkspaces=1\nKeepBelow=0\nTwelveHour=0\nShowSeconds=1\nHourlyChime=0\nClickThrough=0\nOpacity=100\n";
}

void ClearNotifications()
{
    Run("dunstctl close-all; dunstctl history-clear");
}

// Closed notifications as dunst lists them; waits until `text` is among them.
std::string NotificationsWith(const std::string& text)
{
    std::string history;
    WaitFor(
        [&] {
            history = Run("dunstctl close-all; dunstctl history").out;
            return history.find(text) != std::string::npos;
        },
        5000, 200);
    return history;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

void Resize(unsigned long window, int x, int y, int width, int height)
{
    const std::string id = std::to_string(window);
    Run("xdotool windowsize " + id + " " + std::to_string(width) + " " + std::to_string(height) +
        " windowmove " + id + " " + std::to_string(x) + " " + std::to_string(y));
}

// Two rows of tubes at a client width of 398: a row is 64/310 of the width.
constexpr int kTwoRowsAt398 = 164;
}  // namespace

TEST(PreferencesE2E, SaveWritesTheWindowAndNotifies)
{
    // German formats, English texts.
    ClockProcess clock({"LC_ALL=de_DE.UTF-8", "LANGUAGE=en"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    Resize(w, 150, 120, 398, kTwoRowsAt398);
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == kTwoRowsAt398; }));
    Sleep(300);
    ClearNotifications();

    const Geometry outer = Outer(w);
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));  // &Save Preferences
    ASSERT_TRUE(WaitFor([] { return fs::exists(ConfigPath()); }));
    // A German user writes the day first.
    EXPECT_EQ(SavedFile(true, 0, 0, outer), ReadFile(ConfigPath())) << Text(outer);
    EXPECT_EQ(fs::perms(0644), fs::status(ConfigPath()).permissions() & fs::perms::all);

    const std::string history = NotificationsWith("Preferences saved.");
    EXPECT_NE(std::string::npos, history.find("\"data\" : \"<b>Glimclock</b>\\nPreferences saved.\""))
        << history;
    EXPECT_EQ(1u, Count(history, "\"summary\"")) << "exactly one report\n" << history;
    EXPECT_EQ(1u, clock.VisibleWindows().size()) << "no box besides the notification";

    // Saving again after a change rewrites the values.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "n"));  // &No Frame
    ASSERT_TRUE(WaitFor([&] { return !Titled(w); }));
    Sleep(300);
    const Geometry framed = Outer(w);
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
    EXPECT_TRUE(WaitFor([&] { return ReadFile(ConfigPath()) == SavedFile(true, 2, 0, framed); }))
        << ReadFile(ConfigPath()) << Text(framed);
}

TEST(PreferencesE2E, DefaultPreferencesCentreAndResizeTheClock)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "n"));  // &No Frame
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));  // Always on &Top off
    ASSERT_TRUE(WaitFor([&] { return !Titled(w) && !Above(w); }));
    Resize(w, 40, 50, 500, 300);
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).width == 500; }));
    Sleep(300);

    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "p"));  // Default &Preferences
    EXPECT_TRUE(WaitFor([&] {
        const Geometry c = ClientGeometry(w);
        return Titled(w) && Above(w) && c.width == 305 && c.height == 63;
    })) << Text(ClientGeometry(w)) << " " << Prop(w, "_NET_FRAME_EXTENTS");
    // Centred in the frame it has now, with its title bar back.
    EXPECT_TRUE(WaitFor([&] {
        const Geometry o = Outer(w);
        return std::abs(800 - (o.x + o.width / 2.0)) <= 1 &&
               std::abs(600 - (o.y + o.height / 2.0)) <= 1;
    })) << Text(Outer(w));
    Sleep(300);
    const Geometry outer = Outer(w);
    EXPECT_NEAR(800, outer.x + outer.width / 2.0, 1) << Text(outer);
    EXPECT_NEAR(600, outer.y + outer.height / 2.0, 1) << Text(outer);
    EXPECT_FALSE(fs::exists(ConfigPath())) << "defaults are not saved";
}

TEST(PreferencesE2E, ReloadBringsBackTheSavedWindow)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "n"));  // &No Frame
    ASSERT_TRUE(WaitFor([&] { return !Titled(w); }));
    Resize(w, 200, 150, 398, kTwoRowsAt398);
    // Without decorations the window is its own outer rectangle.
    ASSERT_TRUE(WaitFor([&] { return Same(ClientGeometry(w), {200, 150, 398, kTwoRowsAt398}); }))
        << Text(ClientGeometry(w));
    Sleep(300);
    const Geometry saved = Outer(w);
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
    ASSERT_TRUE(WaitFor([] { return fs::exists(ConfigPath()); }));

    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "p"));  // Default &Preferences
    ASSERT_TRUE(WaitFor([&] { return Titled(w) && ClientGeometry(w).height == 63; }));
    Sleep(300);

    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "r"));  // &Reload Preferences
    EXPECT_TRUE(WaitFor([&] { return !Titled(w) && Same(Outer(w), saved); }))
        << "saved " << Text(saved) << " now " << Text(Outer(w));
    Sleep(500);
    EXPECT_TRUE(Same(Outer(w), saved)) << "saved " << Text(saved) << " now " << Text(Outer(w));
    EXPECT_TRUE(Above(w));

    // A stored size that is not whole rows: position and width come back,
    // and the height is fitted to two rows of the reloaded width, not of
    // the width the window had before, while the title bar comes back.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "n"));  // &No Frame
    ASSERT_TRUE(WaitFor([&] { return !Titled(w); }));
    Resize(w, 60, 40, 560, 330);
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).width == 560; }));
    Sleep(300);
    WriteConfig("[INIT]\nAlwaysOnTop=0\nSmallFrame=0\nDateFormat=1\nWindowLeft=300\n"
                "WindowTop=200\nWindowRight=700\nWindowBottom=400\n");
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "r"));
    EXPECT_TRUE(WaitFor([&] {
        const Geometry o = Outer(w);
        return Titled(w) && !Above(w) && o.x == 300 && o.y == 200 && o.width == 400 &&
               ClientGeometry(w).height == kTwoRowsAt398;
    })) << Text(Outer(w)) << " client " << Text(ClientGeometry(w));
}

// The menus show Ctrl+S beside "&Save Preferences".
TEST(PreferencesE2E, CtrlSSavesAsTheMenuDoes)
{
    // German formats, English texts.
    ClockProcess clock({"LC_ALL=de_DE.UTF-8", "LANGUAGE=en"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    e2e::Run("xdotool windowactivate --sync " + std::to_string(w));
    ASSERT_TRUE(WaitFor([&] { return Output("xdotool getactivewindow") == std::to_string(w); }));
    ClearNotifications();

    Key("s ctrl+x ctrl+w");  // keys nobody bound do nothing
    Key("ctrl+s");
    ASSERT_TRUE(WaitFor([] { return fs::exists(ConfigPath()); }));
    EXPECT_EQ(SavedFile(true, 0, 0, Outer(w)), ReadFile(ConfigPath()));
    const std::string history = NotificationsWith("Preferences saved.");
    EXPECT_EQ(1u, Count(history, "\"summary\"")) << "saved once\n" << history;
    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(1u, clock.VisibleWindows().size());
}

TEST(PreferencesE2E, StartsAtTheSavedPlace)
{
    WriteConfig("[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=1\nWindowLeft=120\n"
                "WindowTop=90\nWindowRight=520\nWindowBottom=256\n");
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    EXPECT_TRUE(WaitFor([&] {
        const Geometry o = Outer(w);
        return !Titled(w) && !Above(w) && o.x == 120 && o.y == 90 && o.width == 400;
    })) << Text(Outer(w));
    Sleep(500);
    const Geometry o = Outer(w);
    EXPECT_EQ(120, o.x);
    EXPECT_EQ(90, o.y);
    EXPECT_EQ(400, o.width);
}

// One style at one width is one height, whether the clock starts with it or
// it is chosen from the menu: a saved style without a size starts fitted to
// whole tube rows, as choosing it gives.
TEST(PreferencesE2E, ASavedFrameStyleStartsAtTheHeightTheMenuGivesIt)
{
    struct Case
    {
        const char* name;
        const char* file;
        const char* keys;  // the same style in the menu, which opens with nothing selected
    };
    const Case cases[] = {
        {"no frame", "[INIT]\nSmallFrame=2\n", "Down Down Down Return"},
        {"no frame, clamped", "[INIT]\nSmallFrame=5\n", "Down Down Down Return"},
        {"standard frame", "[INIT]\nSmallFrame=1\n", "Down Down Return"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteConfig(c.file);
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        const auto fitted = [&] {
            const Geometry g = ClientGeometry(w);
            return !Titled(w) && g.width == 305 && g.height == 63;
        };
        EXPECT_TRUE(WaitFor(fitted)) << Text(ClientGeometry(w));

        // Away to the movable frame and back from the menu: the same height.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "Down Return"));
        ASSERT_TRUE(WaitFor([&] { return Titled(w); }));
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, c.keys));
        EXPECT_TRUE(WaitFor(fitted)) << Text(ClientGeometry(w));
    }
}

namespace
{
// A saved place as the program writes it: a negative left or top edge is
// not subtracted when the file is read, so its far edge holds the size.
std::string SavedPlace(int frameStyle, const Geometry& outer)
{
    const int right = outer.x < 0 ? outer.width : outer.x + outer.width;
    const int bottom = outer.y < 0 ? outer.height : outer.y + outer.height;
    return "[INIT]\nAlwaysOnTop=1\nSmallFrame=" + std::to_string(frameStyle) +
           "\nDateFormat=0\nWindowLeft=" + std::to_string(outer.x) +
           "\nWindowTop=" + std::to_string(outer.y) + "\nWindowRight=" + std::to_string(right) +
           "\nWindowBottom=" + std::to_string(bottom) + "\n";
}

// The window of a frame style as the window manager shows it.
bool ShowsStyle(unsigned long window, int frameStyle)
{
    return Titled(window) == (frameStyle == 0);
}

// The desktop's one monitor.
constexpr int kScreenWidth = 1600, kScreenHeight = 1200;

bool Centred(const Geometry& o)
{
    return std::abs(kScreenWidth / 2.0 - (o.x + o.width / 2.0)) <= 1 &&
           std::abs(kScreenHeight / 2.0 - (o.y + o.height / 2.0)) <= 1;
}
}  // namespace

// A place saved while another monitor was attached, or before a change of
// resolution: the clock starts where it can be seen, and a place in sight is
// kept to the pixel. Nothing is written.
TEST(PreferencesE2E, StartsInSightWhereverItWasSaved)
{
    struct Case
    {
        const char* name;
        int frameStyle;
        Geometry saved;  // outer
        Geometry expected;  // outer; x = -1: centred on the screen
    };
    const Case cases[] = {
        {"in the bottom right corner", 0, {1200, 1034, 400, 166}, {1200, 1034, 400, 166}},
        {"partly past the bottom right corner", 0, {1450, 1150, 400, 166},
         {1200, 1034, 400, 166}},
        {"partly past the bottom right corner, no frame", 2, {1450, 1150, 400, 166},
         {1200, 1034, 400, 166}},
        // The face alone in sight is not enough: the title bar is what the
        // window is dragged by.
        {"title bar above the top", 0, {300, -20, 400, 166}, {300, 0, 400, 166}},
        {"far above the screen", 0, {300, -900, 400, 166}, {-1, 0, 400, 166}},
        {"far below left of the screen", 0, {-1500, 1300, 400, 166}, {-1, 0, 400, 166}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = SavedPlace(c.frameStyle, c.saved);
        WriteConfig(file);
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        const auto placed = [&] {
            const Geometry o = Outer(w);
            if (!ShowsStyle(w, c.frameStyle) || o.width != c.expected.width ||
                o.height != c.expected.height)
                return false;
            return c.expected.x == -1 ? Centred(o) : o.x == c.expected.x && o.y == c.expected.y;
        };
        EXPECT_TRUE(WaitFor(placed)) << Text(Outer(w));
        // And it stays there.
        Sleep(500);
        EXPECT_TRUE(placed()) << Text(Outer(w));
        EXPECT_EQ(file, ReadFile(ConfigPath())) << "loading writes nothing";
    }
}

TEST(PreferencesE2E, ReloadBringsAPlaceWithoutAMonitorIntoSight)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const std::string file = SavedPlace(0, {-1500, 1300, 400, 166});
    WriteConfig(file);
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "r"));  // &Reload Preferences
    // The height is fitted to whole rows after the reload.
    EXPECT_TRUE(WaitFor([&] {
        const Geometry o = Outer(w);
        return Titled(w) && o.width == 400 && ClientGeometry(w).height == kTwoRowsAt398 &&
               std::abs(kScreenWidth / 2.0 - (o.x + o.width / 2.0)) <= 1 && o.y >= 0 &&
               o.y + o.height <= kScreenHeight;
    })) << Text(Outer(w)) << " client " << Text(ClientGeometry(w));
    EXPECT_EQ(file, ReadFile(ConfigPath())) << "loading writes nothing";
}

TEST(PreferencesE2E, DamagedFilesNeverStopTheClock)
{
    struct Case
    {
        const char* name;
        std::string contents;
        bool titled;  // the frame style that results
        bool above;
    };
    const Case cases[] = {
        {"empty file", "", true, true},
        {"frame style 5, date order -3", "[INIT]\nSmallFrame=5\nDateFormat=-3\n", false, true},
        {"text where numbers belong",
         "[INIT]\nAlwaysOnTop=no\nSmallFrame=two\nWindowLeft=x\nWindowRight=1e9\n", true, true},
        {"missing INIT group", "[Other]\nSmallFrame=2\nAlwaysOnTop=0\n", true, true},
        {"random bytes", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\x9c\xff\x00[\x01]=\n\xfe", 17),
         true, true},
        {"huge numbers",
         "[INIT]\nSmallFrame=99999999999999999999\nWindowLeft=4294967296\nWindowTop=40000\n"
         "WindowRight=100000\nWindowBottom=99999\n",
         true, true},
        {"duplicate keys and groups", "[INIT]\nSmallFrame=0\nSmallFrame=2\n[INIT]\nAlwaysOnTop=0\n",
         false, false},
        {"invalid UTF-8", "[INIT]\nSmallFrame=2\nDateFormat=\xff\xfe\n", true, true},
        {"always on top 7", "[INIT]\nAlwaysOnTop=7\nSmallFrame=1\n", false, true},
        {"broken lines", "[INIT\n=5\nSmallFrame\n[INIT]\nAlwaysOnTop=0\n", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteConfig(c.contents);
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        EXPECT_TRUE(WaitFor([&] { return Titled(w) == c.titled && Above(w) == c.above; }, 3000))
            << Prop(w, "_NET_FRAME_EXTENTS") << " " << Prop(w, "_NET_WM_STATE");
        Sleep(1000);
        EXPECT_EQ(1u, clock.VisibleWindows().size()) << "a box opened";
        EXPECT_GT(Brightness(Capture(w)), 5.0) << "the tubes glow";
        EXPECT_TRUE(clock.Running());
        EXPECT_EQ(c.contents, ReadFile(ConfigPath())) << "loading changes nothing";
    }
}

// What an earlier version saved in ~/.GlimClock counts until the first
// save, which goes to the configuration folder and leaves the old file as it
// was; XDG_CONFIG_HOME says where that folder is.
TEST(PreferencesE2E, PreferencesLiveInTheXdgConfigurationFolder)
{
    struct Case
    {
        const char* name;
        const char* xdgConfigHome;  // under HOME; null: unset
        const char* readFrom;       // under HOME
        const char* writtenTo;
    };
    const Case cases[] = {
        {"an earlier version's file", nullptr, "/.GlimClock/GlimClock.conf",
         "/.config/GlimClock/GlimClock.conf"},
        {"XDG_CONFIG_HOME set", "/xdg", "/xdg/GlimClock/GlimClock.conf",
         "/xdg/GlimClock/GlimClock.conf"},
    };
    const std::string stored = "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=1\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"/.GlimClock", "/.config", "/xdg"})
            fs::remove_all(Home() + folder);
        const std::string from = Home() + c.readFrom;
        const std::string to = Home() + c.writtenTo;
        fs::create_directories(fs::path(from).parent_path());
        std::ofstream(from, std::ios::binary) << stored;
        const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        fs::last_write_time(from, longAgo);

        ClockProcess clock(c.xdgConfigHome
                               ? std::vector<std::string>{"XDG_CONFIG_HOME=" + Home() +
                                                          c.xdgConfigHome}
                               : std::vector<std::string>{});
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        EXPECT_TRUE(WaitFor([&] { return !Titled(w) && !Above(w); })) << "the file was read";

        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));  // &Save Preferences
        EXPECT_TRUE(WaitFor([&] { return ReadFile(to).find("WindowLeft=") != std::string::npos; }))
            << ReadFile(to);
        EXPECT_EQ(0u, ReadFile(to).find(stored)) << ReadFile(to);
        if (from != to)
        {
            EXPECT_EQ(stored, ReadFile(from));
            EXPECT_EQ(longAgo, fs::last_write_time(from));
        }
        EXPECT_FALSE(fs::exists(Home() + (c.xdgConfigHome ? "/.config" : "/xdg")));
    }
}

TEST(PreferencesE2E, MissingHomeReportsE2)
{
    ASSERT_FALSE(fs::exists("/nonexistent"));
    ClockProcess clock({"HOME=/nonexistent/x"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ClearNotifications();
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
    const std::string history = NotificationsWith("Unable to save preferences. (E2)");
    EXPECT_NE(std::string::npos,
              history.find("\"data\" : \"<b>GlimClock</b>\\nUnable to save preferences. (E2)\""))
        << history;
    EXPECT_EQ(1u, Count(history, "\"summary\"")) << "exactly one report\n" << history;
    EXPECT_EQ(1u, clock.VisibleWindows().size()) << "no box besides the notification";
    EXPECT_FALSE(fs::exists("/nonexistent"));
}

namespace
{
// The clock run by an unprivileged user, who can use the X server but not
// this session's message bus.
class ClockAsNobody
{
public:
    ClockAsNobody(const std::string& home, const std::string& runtimeDir)
    {
        m_pid = fork();
        if (m_pid == 0)
        {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
            execl("/usr/bin/setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup",
                  "--clear-groups", GLIMCLOCK_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ClockAsNobody()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }
    std::vector<unsigned long> Windows() const { return VisibleWindowsOf(m_pid); }
    static std::string Name(unsigned long window)
    {
        return XView().Title(window);
    }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// The warning sign's orange, as the toolkit's popup draws it.
int WarningPixels(const Image& image)
{
    int n = 0;
    for (uint32_t p : image.pixels)
    {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        n += r > 200 && g > 90 && g < 190 && b < 90;
    }
    return n;
}
}  // namespace

// Run by a user who cannot reach this session's notification service: the
// toolkit's own popup reports the outcome.
TEST(PreferencesE2E, WithoutNotificationServiceAPopupReportsTheSave)
{
    struct Case
    {
        const char* name;
        bool writable;  // whether the user owns the data folder
    };
    for (const Case& c : {Case{"data folder that cannot be written", false},
                          Case{"own data folder", true}})
    {
        SCOPED_TRACE(c.name);
        // HOME can be passed through but not listed; the data folder
        // belongs to root or to the user.
        const std::string base = Home() + "/nobody-" + std::to_string(c.writable);
        const std::string home = base + "/home";
        const std::string runtime = base + "/run";
        const std::string folder = home + "/.config/GlimClock";
        const std::string file = folder + "/GlimClock.conf";
        fs::create_directories(folder);
        fs::create_directories(runtime);
        const std::string old = "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=1\n";
        std::ofstream(file, std::ios::binary) << old;
        chmod(base.c_str(), 0711);
        chmod(home.c_str(), 0711);
        chmod((home + "/.config").c_str(), 0755);
        chmod(folder.c_str(), 0755);
        chmod(file.c_str(), 0644);
        ASSERT_EQ(0, e2e::Run("chown nobody:nogroup '" + runtime + "' && chmod 700 '" + runtime +
                              "'" + (c.writable ? " && chown -R nobody:nogroup '" + folder + "'" : ""))
                         .status);

        ClockAsNobody clock(home, runtime);
        unsigned long w = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                for (unsigned long v : clock.Windows())
                    if (ClockAsNobody::Name(v) == "GlimClock")
                        w = v;
                return w != 0;
            },
            15000, 100));
        // The file was read.
        EXPECT_TRUE(WaitFor([&] { return !Titled(w) && !Above(w); }));

        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
        // One popup, and no box besides.
        EXPECT_TRUE(WaitFor([&] { return clock.Windows().size() == 2; }, 5000));
        Sleep(500);
        const std::vector<unsigned long> windows = clock.Windows();
        ASSERT_EQ(2u, windows.size());
        const unsigned long popup = windows[0] == w ? windows[1] : windows[0];
        EXPECT_EQ("Notice", ClockAsNobody::Name(popup));
        const Image shown = Capture(popup);
        EXPECT_GT(Brightness(shown), 100.0) << "a light popup with text";
        if (c.writable)
        {
            EXPECT_EQ(0, WarningPixels(shown)) << "success carries no warning sign";
            EXPECT_NE(std::string::npos, ReadFile(file).find("WindowLeft=")) << ReadFile(file);
        }
        else
        {
            EXPECT_GT(WarningPixels(shown), 50) << "failure carries the warning sign";
            EXPECT_EQ(old, ReadFile(file));
            EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
        }
    }
}
