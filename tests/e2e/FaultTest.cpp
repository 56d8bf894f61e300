#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;
namespace fs = std::filesystem;

// Faults of the desktop around the clock: each must leave it running,
// redrawing every second, with no box to dismiss.
namespace
{
// The seconds tubes, at the right of the time row.
Image Seconds(unsigned long w)
{
    const Image all = Capture(w);
    if (all.Empty())
        return all;
    const int width = all.width / 4;
    return Crop(all, all.width - width, 0, width, std::min(all.height, 60));
}

// Running, showing one window, and the seconds moving on.
void ExpectTicking(ClockProcess& clock, unsigned long w)
{
    ASSERT_TRUE(clock.Running()) << clock.ErrorOutput();
    const Image before = Seconds(w);
    ASSERT_FALSE(before.Empty());
    EXPECT_TRUE(WaitFor([&] { return MeanAbsDiff(before, Seconds(w)) > 1.0; }, 5000, 100))
        << "the seconds did not move on";
    EXPECT_TRUE(WaitFor([&] { return Brightness(Capture(w)) > 5.0; }, 5000, 100))
        << "the tubes do not glow: " << Brightness(Capture(w));
    EXPECT_TRUE(clock.Running()) << clock.ErrorOutput();
}

// The minimum height the window asks the window manager for.
int MinimumHeight(unsigned long w)
{
    std::istringstream in(e2e::Run("xprop -id " + std::to_string(w) + " WM_NORMAL_HINTS").out);
    for (std::string line; std::getline(in, line);)
    {
        const size_t at = line.find("minimum size:");
        if (at == std::string::npos)
            continue;
        int width = 0, height = 0;
        if (std::sscanf(line.c_str() + at, "minimum size: %d by %d", &width, &height) == 2)
            return height;
    }
    return 1;
}

std::string Home()
{
    return std::getenv("HOME");
}

struct Fault
{
    const char* name;
    std::vector<std::string> env;                         // for the clock
    std::function<void()> before;                         // before it starts
    std::function<void(ClockProcess&, unsigned long)> hit;  // while it runs
};
}  // namespace

TEST(Faults, TheClockKeepsRunning)
{
    const Fault faults[] = {
        {"clipboard held by another program", {},
         [] {
             e2e::Run("printf held | xclip -selection clipboard >/dev/null 2>&1");
             ASSERT_TRUE(WaitFor([] { return Clipboard() == "held"; }));
         },
         [](ClockProcess& clock, unsigned long w) {
             ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "i"));  // Copy &ISO DateTime
             EXPECT_TRUE(WaitFor([] { return Clipboard().rfind("20", 0) == 0; }))
                 << Clipboard();
             // And another program takes it back.
             e2e::Run("printf taken | xclip -selection clipboard >/dev/null 2>&1");
             EXPECT_TRUE(WaitFor([] { return Clipboard() == "taken"; }));
             ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "c"));  // &Copy DateTime
             EXPECT_TRUE(WaitFor([] { return Clipboard() != "taken" && !Clipboard().empty(); }));
         }},
        // No session bus at all: the save is reported by the toolkit's own popup.
        {"no notification service", {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"}, [] {},
         [](ClockProcess& clock, unsigned long w) {
             ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));  // &Save Preferences
             EXPECT_TRUE(WaitFor([&] { return clock.VisibleWindows().size() == 2; }))
                 << "the popup";
             EXPECT_TRUE(fs::exists(Home() + "/.config/GlimClock/GlimClock.conf"));
         }},
        // Root may write anywhere, so the data folder is made impossible:
        // a file stands in its place.
        {"data folder cannot be created", {},
         [] {
             fs::create_directories(Home() + "/.config");
             std::ofstream(Home() + "/.config/GlimClock") << "in the way";
         },
         [](ClockProcess& clock, unsigned long w) {
             e2e::Run("dunstctl close-all");
             ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "s"));
             std::string history;
             EXPECT_TRUE(WaitFor(
                 [&] {
                     history = e2e::Run("dunstctl close-all; dunstctl history").out;
                     return history.find("Unable to save preferences. (E2)") != std::string::npos;
                 },
                 5000, 200))
                 << history;
             EXPECT_TRUE(fs::is_regular_file(Home() + "/.config/GlimClock"));
         }},
        // The window manager keeps the window at its minimum; whatever it
        // allows, the clock draws at it and recovers.
        {"window shrunk to zero height and back", {}, [] {},
         [](ClockProcess&, unsigned long w) {
             const int least = MinimumHeight(w);
             const std::string id = std::to_string(w);
             e2e::Run("xdotool windowsize " + id + " 305 1");
             EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).height <= std::max(1, least); }))
                 << ClientGeometry(w).height << ", minimum " << least;
             e2e::Run("xdotool windowsize " + id + " 305 126");
             EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 126; }))
                 << ClientGeometry(w).height;
         }},
    };
    for (const Fault& f : faults)
    {
        SCOPED_TRACE(f.name);
        fs::remove_all(Home() + "/.config/GlimClock");
        f.before();
        ClockProcess clock(f.env);
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        f.hit(clock, w);
        ExpectTicking(clock, w);
        // Nothing but the clock and a passing popup.
        EXPECT_LE(clock.VisibleWindows().size(), 2u);
    }
}
