// A clock in a zone of its own and with a name: its face against the zone's
// time computed here, its title, the zone dialog worked from the keyboard in
// English and German, and a zone the system does not know.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "TrayMenu.h"
#include "Desktop.h"
#include "FaceReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace e2e;

namespace
{
std::string ConfFile()
{
    return std::string(std::getenv("HOME")) + "/.config/GlimClock/GlimClock.conf";
}

void WritePreferences(const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(ConfFile()).parent_path());
    std::ofstream(ConfFile(), std::ios::binary) << text;
}


// Both rows of the face, "HH:MM:SS YY:MM:DD", read until they are one of the
// zone's texts for the moments around the reading, or the time is up.
::testing::AssertionResult ShowsZone(unsigned long window, const char* zone)
{
    std::string face;
    std::set<std::string> expected;
    const bool shown = WaitFor(
        [&] {
            const time_t before = time(nullptr);
            const Image image = Capture(window);
            face = ReadFaceRow(image, 0) + " " + ReadFaceRow(image, 1);
            expected = ZoneTexts(zone, "%H:%M:%S %y:%m:%d", before - 1, time(nullptr) + 1);
            return expected.count(face) > 0;
        },
        10000, 200);
    if (shown)
        return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& text : expected)
        all += " [" + text + "]";
    return ::testing::AssertionFailure() << "face [" << face << "], " << zone << ":" << all;
}

std::string Title(unsigned long window)
{
    return Prop(window, "_NET_WM_NAME");
}

// Year first, and tall enough for both rows.
const char* const kYearFirst =
    "[INIT]\nDateFormat=2\nWindowLeft=100\nWindowTop=100\nWindowRight=405\nWindowBottom=270\n";

// The dialog takes the keyboard as a window manager gives it to a new window.
bool Activate(unsigned long window)
{
    e2e::Run("xdotool windowactivate --sync " + std::to_string(window) + " >/dev/null 2>&1");
    return WaitFor([&] {
        return std::strtoul(Output("xdotool getactivewindow 2>/dev/null").c_str(), nullptr, 10) ==
               window;
    }, 5000);
}
}  // namespace

// The far ends of the date line: a day apart and more, each with its name.
TEST(ZoneE2E, FaceAndTitleFollowTheZoneAndNameInTheFile)
{
    const struct
    {
        const char* zone;
        const char* name;
    } cases[] = {{"Pacific/Kiritimati", "Line Islands"}, {"Pacific/Pago_Pago", "Samoa office"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zone);
        WritePreferences(std::string(kYearFirst) + "TimeZone=" + c.zone + "\nClockName=" + c.name +
                         "\n");
        ClockProcess clock;
        // The name comes first in the title, then the program's.
        unsigned long w = 0;
        ASSERT_TRUE(WaitFor([&] {
            return (w = clock.WindowTitled(std::string(c.name) + " - GlimClock")) != 0;
        }, 15000)) << clock.ErrorOutput();
        EXPECT_TRUE(ShowsZone(w, c.zone));
    }
}

// Kept in the file though not shown, told of once, and the face meanwhile on
// the system's zone.
TEST(ZoneE2E, AZoneTheSystemDoesNotKnowFallsBackOnceAndStaysInTheFile)
{
    e2e::Run("dunstctl close-all");
    WritePreferences(std::string(kYearFirst) + "TimeZone=Mars/Olympus_Mons\n");
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const char* system = std::getenv("TZ") ? std::getenv("TZ") : "UTC";
    EXPECT_TRUE(ShowsZone(w, system));
    const auto told = [] {
        return Notifications("The time zone Mars/Olympus_Mons is not known on this system. The "
                             "clock shows the system time zone instead.");
    };
    EXPECT_TRUE(WaitFor([&] { return told() > 0; })) << e2e::Run("dunstctl history").out;
    // A save, and settings changed and put in force again, tell nothing more.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
    ASSERT_TRUE(WaitFor([&] { return SavedPreferences().find("TimeZone=Mars/Olympus_Mons\n") !=
                                     std::string::npos; }))
        << SavedPreferences();
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));  // Always on &Top, off
    ASSERT_TRUE(WaitFor([&] { return !KeptAbove(w); }));
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "t"));
    ASSERT_TRUE(WaitFor([&] { return KeptAbove(w); }));
    EXPECT_EQ(1u, told()) << e2e::Run("dunstctl history").out;
}

// Search as the user types, arrows through the list from the search field,
// Tab to the name, Return to take them: all without a mouse. The German catalog names the dialog
// and its cities ("Tokio").
TEST(ZoneE2E, TheZoneDialogWorksFromTheKeyboardInEnglishAndGerman)
{
    const struct
    {
        const char* locale;
        const char* mnemonic;  // of Time &Zone... in that language
        const char* title;
        const char* search;
        const char* zone;
    } cases[] = {
        {"C.UTF-8", "z", "Time Zone", "kiritimati", "Pacific/Kiritimati"},
        {"de_DE.UTF-8", "n", "Zeitzone", "tokio", "Asia/Tokyo"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        std::filesystem::remove(ConfFile());
        WritePreferences(kYearFirst);
        ClockProcess clock({std::string("LC_ALL=") + c.locale, std::string("LANG=") + c.locale,
                            "LANGUAGE"});
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, c.mnemonic));
        unsigned long dialog = 0;
        ASSERT_TRUE(WaitFor([&] { return (dialog = clock.WindowTitled(c.title)) != 0; }))
            << "no dialog titled " << c.title;
        ASSERT_TRUE(Activate(dialog));
        // The first match is taken at once; Up (to the system's zone) and Down
        // come back to it; Tab goes on to the name.
        e2e::Run(std::string("xdotool type --delay 30 ") + c.search);
        Key("Up Down Tab");
        e2e::Run("xdotool type --delay 30 'Far away'");
        Key("Return");
        ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled(c.title) == 0; }));
        EXPECT_TRUE(ShowsZone(w, c.zone));
        EXPECT_TRUE(WaitFor([&] { return Title(w).find("Far away") != std::string::npos; }))
            << Title(w);
        // Escape leaves everything as it was.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, c.mnemonic));
        ASSERT_TRUE(WaitFor([&] { return (dialog = clock.WindowTitled(c.title)) != 0; }));
        ASSERT_TRUE(Activate(dialog));
        e2e::Run("xdotool type --delay 30 utc-11");
        Key("Escape");
        ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled(c.title) == 0; }));
        EXPECT_TRUE(ShowsZone(w, c.zone));
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
        EXPECT_TRUE(WaitFor([&] {
            const std::string saved = SavedPreferences();
            return saved.find(std::string("TimeZone=") + c.zone + "\n") != std::string::npos &&
                   saved.find("ClockName=Far away\n") != std::string::npos;
        })) << SavedPreferences();
    }
}

// Two clocks in one process, each with its zone, name and place: both come
// from the file, a third opens beside the first as its copy and closes again,
// Save writes both, and the next start brings both back where they were.
TEST(ZoneE2E, TwoClocksShowTheirOwnZonesAndComeBackAfterSaving)
{
    WritePreferences(
        "[INIT]\nDateFormat=2\nWindowLeft=100\nWindowTop=100\nWindowRight=405\nWindowBottom=270\n"
        "TimeZone=Pacific/Pago_Pago\nClockName=Samoa\n"
        "[Clock2/INIT]\nDateFormat=2\nWindowLeft=500\nWindowTop=400\nWindowRight=805\n"
        "WindowBottom=570\nTimeZone=Pacific/Kiritimati\nClockName=Line Islands\n");
    const auto open = [](ClockProcess& clock, const std::string& name) {
        unsigned long w = 0;
        WaitFor([&] { return (w = clock.WindowTitled(name + " - GlimClock")) != 0; }, 15000);
        return w;
    };
    Geometry places[2];
    {
        ClockProcess clock;
        const unsigned long samoa = open(clock, "Samoa");
        const unsigned long line = open(clock, "Line Islands");
        ASSERT_NE(0u, samoa) << clock.ErrorOutput();
        ASSERT_NE(0u, line) << clock.ErrorOutput();
        EXPECT_TRUE(ShowsZone(samoa, "Pacific/Pago_Pago"));
        EXPECT_TRUE(ShowsZone(line, "Pacific/Kiritimati"));
        places[0] = OuterGeometry(samoa);
        places[1] = OuterGeometry(line);

        // New Cl&ock: a copy beside the first, same zone and name.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), samoa, "o"));
        unsigned long copy = 0;
        ASSERT_TRUE(WaitFor([&] {
            for (unsigned long w : clock.VisibleWindows())
                if (w != samoa && w != line && Title(w).find("Samoa - GlimClock") != std::string::npos)
                    copy = w;
            return copy != 0;
        }));
        EXPECT_TRUE(ShowsZone(copy, "Pacific/Pago_Pago"));
        EXPECT_GT(OuterGeometry(copy).x, places[0].x) << "beside the clock it came from";
        // Close Cloc&k closes that one only.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), copy, "k"));
        ASSERT_TRUE(WaitFor([&] { return clock.VisibleWindows().size() == 2; }));
        EXPECT_TRUE(clock.Running());

        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), line, "s"));
        ASSERT_TRUE(WaitFor([&] {
            return SavedPreferences().find("[Clock2/INIT]") != std::string::npos;
        })) << SavedPreferences();
        const std::string saved = SavedPreferences();
        EXPECT_EQ(std::string::npos, saved.find("[Clock3")) << saved;
        // E&xit ends both.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), line, "x"));
        EXPECT_EQ(0, clock.WaitExit(10000));
    }
    ClockProcess again;
    const unsigned long samoa = open(again, "Samoa");
    const unsigned long line = open(again, "Line Islands");
    ASSERT_NE(0u, samoa) << again.ErrorOutput();
    ASSERT_NE(0u, line) << again.ErrorOutput();
    EXPECT_TRUE(ShowsZone(samoa, "Pacific/Pago_Pago"));
    EXPECT_TRUE(ShowsZone(line, "Pacific/Kiritimati"));
    EXPECT_TRUE(WaitFor([&] {
        const Geometry a = OuterGeometry(samoa);
        const Geometry b = OuterGeometry(line);
        return a.x == places[0].x && a.y == places[0].y && b.x == places[1].x && b.y == places[1].y;
    })) << OuterGeometry(line).x << "," << OuterGeometry(line).y;

    // The tray's menu lists both; the second chosen there, its Close
    // Cloc&k closes that one and leaves the first.
    ASSERT_NE(0u, TrayMenu::Icon());
    ASSERT_TRUE(TrayMenu::Choose(again, "a 2"));
    ASSERT_TRUE(TrayMenu::Choose(again, "k"));
    ASSERT_TRUE(WaitFor([&] { return again.VisibleWindows().size() == 1; }));
    EXPECT_EQ(std::vector<unsigned long>{samoa}, again.VisibleWindows());
    EXPECT_TRUE(again.Running());
}
