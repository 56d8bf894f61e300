#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

using namespace e2e;

namespace
{
// The accessible tree of the process as a screen reader reads it over
// AT-SPI, one "role | name | description" line per object.
std::string Tree(pid_t pid)
{
    return Run(std::string(GLIMCLOCK_SOURCE_DIR) + "/tests/e2e/accessible-tree.py " +
               std::to_string(pid) + " 2>/dev/null")
        .out;
}

struct Accessible
{
    std::string role, name, description;
};

std::vector<Accessible> Objects(const std::string& tree)
{
    std::vector<Accessible> objects;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line);)
    {
        std::smatch m;
        if (std::regex_match(line, m, std::regex(R"(\s*(.*?) \| (.*?) \| (.*))")))
            objects.push_back({m[1], m[2], m[3]});
    }
    return objects;
}

// What the clock's window tells about itself; empty until it is on the bus.
std::string ClockDescription(pid_t pid)
{
    for (const Accessible& a : Objects(Tree(pid)))
        if (a.role == "frame" && a.name == "GlimClock")
            return a.description;
    return std::string();
}

const std::regex kReading(R"(\d{2,}:[0-5]\d:[0-5]\d\.\d\d)");

// The stopwatch display's reading as read out; empty when there is none.
std::string StopwatchReading(pid_t pid)
{
    for (const Accessible& a : Objects(Tree(pid)))
        if (std::regex_match(a.name, kReading))
            return a.name;
    return std::string();
}

std::string Joined(const std::set<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += "  " + t + "\n";
    return out;
}

unsigned long ActiveWindow()
{
    return std::strtoul(Output("xdotool getactivewindow 2>/dev/null").c_str(), nullptr, 10);
}
}  // namespace

// One clock, read as a screen reader reads it: the time and date in the
// user's language, again after the minute turns, and the stopwatch's reading
// whenever the display gets the focus.
TEST(Accessibility, ScreenReaderReadsTheTimeEachMinuteAndTheStopwatchReading)
{
    // The accessibility bus and its registry up before the clock looks for
    // them, as on a desktop where a screen reader runs.
    Tree(0);
    // The session keeps other programs off the accessibility bus; not this one.
    ClockProcess clock({"NO_AT_BRIDGE", "LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const char* const kEnglish = "%I:%M %p, %A %-d %B %Y";

    std::string first;
    const time_t before = time(nullptr);
    ASSERT_TRUE(WaitFor([&] { return !(first = ClockDescription(clock.Pid())).empty(); }, 30000, 200))
        << Tree(clock.Pid()) << clock.ErrorOutput();
    const time_t after = time(nullptr);
    std::cout << "pyatspi read:\n" << Tree(clock.Pid());
    std::set<std::string> expected = TimeTexts("en_US.UTF-8", kEnglish, before - 1, after + 1);
    EXPECT_EQ(1u, expected.count(first)) << "read: " << first << "\nexpected one of:\n"
                                         << Joined(expected);

    // The stopwatch, opened and driven from the keyboard.
    e2e::Run("xdotool windowactivate --sync " + std::to_string(w) + " >/dev/null 2>&1");
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w; }));
    Key("Menu");
    ASSERT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window != 0; }, 5000));
    Key("w");  // Stop&watch
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() != w && ActiveWindow() != 0; }));
    Key("alt+s");  // started; the focus on its button
    Sleep(300);
    Key("Tab Tab");  // to the display
    std::string running;
    ASSERT_TRUE(WaitFor([&] { return (running = StopwatchReading(clock.Pid())) > "00:00:00.00"; }))
        << Tree(clock.Pid());
    std::cout << "pyatspi read the running stopwatch:\n" << Tree(clock.Pid());
    // Not every hundredth: only when read again.
    Sleep(500);
    EXPECT_EQ(running, StopwatchReading(clock.Pid()));
    Key("shift+Tab Tab");
    std::string again;
    EXPECT_TRUE(WaitFor([&] { return (again = StopwatchReading(clock.Pid())) > running; }))
        << running << " then " << again;
    Key("alt+p");  // a lap: the reading stands
    std::string lap;
    EXPECT_TRUE(WaitFor([&] { return (lap = StopwatchReading(clock.Pid())) > again; }));
    std::cout << "pyatspi read the lap: " << lap << std::endl;
    Sleep(300);
    EXPECT_EQ(lap, StopwatchReading(clock.Pid()));
    Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w; }));

    // The next minute, said once it has come.
    const time_t nextMinute = (after / 60 + 1) * 60;
    ASSERT_TRUE(WaitFor([&] { return time(nullptr) >= nextMinute; }, 70000, 200));
    std::string next;
    EXPECT_TRUE(WaitFor([&] { return (next = ClockDescription(clock.Pid())) != first; }, 5000, 200));
    expected = TimeTexts("en_US.UTF-8", kEnglish, nextMinute, time(nullptr) + 1);
    EXPECT_EQ(1u, expected.count(next)) << "read: " << next << "\nexpected one of:\n"
                                        << Joined(expected);
    std::cout << "pyatspi read a minute later: " << next << std::endl;
}

TEST(Accessibility, TheTimeIsReadInTheUsersLanguage)
{
    Tree(0);
    ClockProcess clock({"NO_AT_BRIDGE", "LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"});
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    std::string read;
    const time_t before = time(nullptr);
    ASSERT_TRUE(WaitFor([&] { return !(read = ClockDescription(clock.Pid())).empty(); }, 30000, 200))
        << Tree(clock.Pid()) << clock.ErrorOutput();
    const std::set<std::string> expected =
        TimeTexts("de_DE.UTF-8", "%H:%M, %A, %-d. %B %Y", before - 1, time(nullptr) + 1);
    EXPECT_EQ(1u, expected.count(read)) << "read: " << read << "\nexpected one of:\n" << Joined(expected);
    std::cout << "pyatspi read:\n" << Tree(clock.Pid());

    // A dialog's stock buttons, whose words come from the toolkit's own
    // catalog, speak German too.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), clock.Window(), "m w"));  // Wecker...
    const auto hasButton = [&](const std::string& name) {
        for (const Accessible& a : Objects(Tree(clock.Pid())))
            if (a.role == "push button" && a.name == name)
                return true;
        return false;
    };
    EXPECT_TRUE(WaitFor([&] { return hasButton("Abbrechen"); }, 15000, 200)) << Tree(clock.Pid());
    EXPECT_FALSE(hasButton("Cancel"));
    Key("Escape");
}

// A 12-hour clock is read in the locale's 12-hour form: Japanese has one,
// with its words for morning and afternoon before the hour.
TEST(Accessibility, ATwelveHourClockIsReadInTheLocalesTwelveHourForm)
{
    Tree(0);
    const std::string dir = std::string(std::getenv("HOME")) + "/.config/GlimClock";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/GlimClock.conf") << "[INIT]\nTwelveHour=1\n";
    ClockProcess clock({"NO_AT_BRIDGE", "LANG=ja_JP.UTF-8", "LC_ALL=ja_JP.UTF-8"});
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    std::string read;
    const time_t before = time(nullptr);
    ASSERT_TRUE(WaitFor([&] { return !(read = ClockDescription(clock.Pid())).empty(); }, 30000, 200))
        << Tree(clock.Pid()) << clock.ErrorOutput();
    const std::set<std::string> expected =
        TimeTexts("ja_JP.UTF-8", "%Y年%-m月%-d日 %A %p%I時%M分", before - 1, time(nullptr) + 1);
    EXPECT_EQ(1u, expected.count(read)) << "read: " << read << "\nexpected one of:\n" << Joined(expected);
}
