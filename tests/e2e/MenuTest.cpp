#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <set>
#include <sstream>

using namespace e2e;

namespace
{
void Choose(ClockProcess& clock, unsigned long window, const std::string& keys)
{
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, keys)) << "menu for " << keys;
}

std::vector<int> Extents(unsigned long window)
{
    return FrameExtents(window);
}

bool Above(unsigned long window)
{
    return Prop(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

// Copies with the given item and returns the new clipboard text, with the
// wall-clock seconds just before and after.
struct Copied
{
    std::string text;
    time_t before = 0, after = 0;
};

Copied CopyWith(ClockProcess& clock, unsigned long window, const std::string& key)
{
    Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
    Copied copied;
    if (ClockMenu::Open(clock.Pid(), window).window == 0)
        return copied;
    copied.before = time(nullptr);
    Key(key);
    WaitFor([&] { return (copied.text = Clipboard()) != "none"; }, 5000, 100);
    copied.after = time(nullptr);
    return copied;
}

std::string Joined(const std::set<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += "  " + t + "\n";
    return out;
}
}  // namespace

TEST(Menu, RightClickOpensTheMenuAtThePointerAndEscapeChangesNothing)
{
    // Near the top of the screen, so the whole menu fits below the pointer
    // and nothing moves it.
    const std::string folder = std::string(std::getenv("HOME")) + "/.config/GlimClock";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/GlimClock.conf")
        << "[INIT]\nWindowLeft=600\nWindowTop=40\nWindowRight=905\nWindowBottom=166\n";
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const std::vector<int> extents = Extents(w);
    for (const auto& [x, y] : {std::pair{150, 30}, std::pair{20, 50}, std::pair{290, 10}})
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const Geometry client = ClientGeometry(w);
        const ClockMenu::Popup popup = ClockMenu::Open(clock.Pid(), w, x, y);
        ASSERT_NE(0u, popup.window);
        // GTK opens a popup a few pixels beside the pointer.
        EXPECT_NEAR(client.x + x, popup.geometry.x, 8);
        EXPECT_NEAR(client.y + y, popup.geometry.y, 8);
        Key("Escape");
        EXPECT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window == 0; }, 5000));
    }
    EXPECT_EQ(extents, Extents(w));
    EXPECT_TRUE(Above(w));
    EXPECT_EQ(1u, clock.VisibleWindows().size());
    EXPECT_TRUE(clock.Running());
}

TEST(Menu, QuickSecondRightClickOpensTheMenuAgain)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_NE(0u, ClockMenu::Open(clock.Pid(), w).window);
    // Within the double-click time of the first press.
    Key("Escape");
    ClickAt(w, 150, 30, 3);
    EXPECT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window != 0; }, 3000));
    Key("Escape");
}

TEST(Menu, SettingCommandsChangeTheWindow)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    ASSERT_GT(Extents(w).at(2), 1) << "starts with a title bar";

    // "Standard &Frame" and "Date &Format..." share a letter: in a menu not
    // used before, the first press selects the first, the second moves on
    // to the submenu. (Later, GTK starts from the item chosen last.)
    Choose(clock, w, "f f Return y");  // &YY:MM:DD
    Choose(clock, w, "s");
    EXPECT_TRUE(WaitFor([&] { return SavedPreferences().find("DateFormat=2\n") != std::string::npos; }))
        << SavedPreferences();

    // The styles without a title bar ask for no decorations at all.
    Choose(clock, w, "n");  // &No Frame
    EXPECT_TRUE(WaitFor([&] { return Extents(w) == std::vector<int>{0, 0, 0, 0}; }))
        << Prop(w, "_NET_FRAME_EXTENTS");
    Choose(clock, w, "n");  // the same item again keeps it
    Sleep(300);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Extents(w));
    Choose(clock, w, "m");  // &Movable Frame
    EXPECT_TRUE(WaitFor([&] { return Extents(w).at(2) > 1; })) << Prop(w, "_NET_FRAME_EXTENTS");

    Choose(clock, w, "t");  // Always on &Top
    EXPECT_TRUE(WaitFor([&] { return !Above(w); }));
    Choose(clock, w, "t");
    EXPECT_TRUE(WaitFor([&] { return Above(w); }));

    // Arrow keys start from the top every time.
    Choose(clock, w, "Down Down Return");  // Standard &Frame
    EXPECT_TRUE(WaitFor([&] { return Extents(w) == std::vector<int>{0, 0, 0, 0}; }))
        << Prop(w, "_NET_FRAME_EXTENTS");
    Choose(clock, w, "s");
    EXPECT_TRUE(WaitFor([&] { return SavedPreferences().find("SmallFrame=1\n") != std::string::npos; }))
        << SavedPreferences();
    EXPECT_NE(std::string::npos, SavedPreferences().find("AlwaysOnTop=1\n")) << SavedPreferences();
    EXPECT_NE(std::string::npos, SavedPreferences().find("DateFormat=2\n")) << SavedPreferences();
    EXPECT_TRUE(clock.Running());
}

TEST(Menu, CopyIsoDateTimeMatchesTheClockToTheSecond)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const Copied copied = CopyWith(clock, w, "i");  // Copy &ISO DateTime

    ASSERT_EQ(19u, copied.text.size()) << copied.text;
    struct tm tm = {};
    const char* end = strptime(copied.text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    ASSERT_TRUE(end && *end == '\0') << copied.text;
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    EXPECT_GE(t, copied.before - 1) << copied.text;
    EXPECT_LE(t, copied.after + 1) << copied.text;
}

TEST(Menu, CopyDateTimeFollowsTheUsersLocale)
{
    std::string texts[2];
    const char* const locales[2] = {"en_US.UTF-8", "de_DE.UTF-8"};
    // "&Copy DateTime", and in German "Datum und Uhrzeit &kopieren".
    const char* const keys[2] = {"c", "k"};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(locales[i]);
        ClockProcess clock({std::string("LANG=") + locales[i], std::string("LC_ALL=") + locales[i]});
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        const Copied copied = CopyWith(clock, w, keys[i]);
        texts[i] = copied.text;
        // The locale's own date and time form, of a moment read once.
        const std::set<std::string> expected =
            TimeTexts(locales[i], "%c", copied.before - 1, copied.after + 1);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(1u, expected.count(copied.text)) << "copied: " << copied.text << "\nexpected one of:\n"
                                                   << Joined(expected);
        EXPECT_EQ(1u, clock.VisibleWindows().size()) << "no warning box";
    }
    EXPECT_NE(texts[0], texts[1]);
}

TEST(Menu, CopyDateTimeWithALocaleNotInstalledStillCopiesQuietly)
{
    ClockProcess clock({"LANG=pt_BR.UTF-8", "LC_ALL=pt_BR.UTF-8"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const Copied copied = CopyWith(clock, w, "c");
    // The C library's form, since the user's is missing.
    const std::set<std::string> expected = TimeTexts("C", "%c", copied.before - 1, copied.after + 1);
    EXPECT_EQ(1u, expected.count(copied.text)) << "copied: " << copied.text << "\nexpected one of:\n"
                                               << Joined(expected);
    Sleep(500);
    EXPECT_EQ(1u, clock.VisibleWindows().size()) << "no warning box";
}
