// Start at Login, checked by the session's own autostart runners: dex, as
// window-manager sessions run it, and systemd's generator, as systemd user
// sessions do.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace e2e;
namespace fs = std::filesystem;

namespace
{
std::string Home()
{
    return std::getenv("HOME");
}

std::string UserEntry()
{
    return Home() + "/.config/autostart/glimclock.desktop";
}

// What dex would start at login, in this environment ("NAME=value ...").
std::string DexStarts(const std::string& env = {})
{
    // A dry run: dex prints the commands it would execute and starts nothing. Both output streams
    // are joined, so the searches see whatever it says.
    return Output(env + " dex -a -d 2>&1");
}

// The units systemd's generator makes of the autostart entries.
std::string GeneratedUnits(const std::string& env = {})
{
    // Emptied before each run, or units from an earlier call would still be found after the item
    // is unticked.
    const std::string dir = Home() + "/generated";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The generator expects three output folders, for normal, early and late units. Giving it the
    // same one three times lets a single walk collect them all.
    Run(env + " /usr/lib/systemd/user-generators/systemd-xdg-autostart-generator " + dir + " " +
        dir + " " + dir + " 2>/dev/null");
    std::string units;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            units += entry.path().filename().string() + ": " + ReadFile(entry.path().string());
    return units;
}

// Flips the item, so the result depends on its state before. True tells that the item was chosen;
// callers wait for the effect on the entry themselves.
bool Toggle(ClockProcess& clock)
{
    return ClockMenu::Choose(clock.Pid(), clock.Window(), "l");
}

void TickedTheSessionStartsTheClockUntickedItDoesNot()
{
    // The Exec line is compared with the full path, links resolved, so the build's path is brought
    // to that form first.
    const std::string program = fs::canonical(GLIMCLOCK_BINARY).string();
    ClockProcess clock;
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    // Nothing may start the clock beforehand, or finding it after the tick would prove nothing.
    EXPECT_EQ(std::string::npos, DexStarts().find("glimclock"));

    ASSERT_TRUE(Toggle(clock));
    ASSERT_TRUE(WaitFor([] { return fs::exists(UserEntry()); }));
    const CommandResult valid = e2e::Run("desktop-file-validate '" + UserEntry() + "' 2>&1");
    EXPECT_EQ(0, valid.status) << valid.out;
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ("", valid.out);
    // The newlines on both sides make this a match of the whole line: the bare path, without
    // arguments.
    EXPECT_NE(std::string::npos, ReadFile(UserEntry()).find("\nExec=" + program + "\n"))
        << ReadFile(UserEntry());
    EXPECT_NE(std::string::npos, DexStarts().find("Executing command: " + program)) << DexStarts();
    const std::string units = GeneratedUnits();
    EXPECT_NE(std::string::npos, units.find("app-glimclock@autostart.service")) << units;
    EXPECT_NE(std::string::npos, units.find(program)) << units;

    ASSERT_TRUE(Toggle(clock));
    // With no system-wide entry to hide, unticking must remove the user's file, not mark it
    // hidden.
    ASSERT_TRUE(WaitFor([] { return !fs::exists(UserEntry()); }));
    EXPECT_EQ(std::string::npos, DexStarts().find("glimclock")) << DexStarts();
    EXPECT_EQ(std::string::npos, GeneratedUnits().find("glimclock")) << GeneratedUnits();
    EXPECT_TRUE(clock.Running());
}

// An entry the system installed for everyone is hidden for this user, and
// shown again.
void SystemWideEntryIsHiddenForThisUser()
{
    const std::string system = Home() + "/system-xdg";
    fs::create_directories(system + "/autostart");
    std::ofstream(system + "/autostart/glimclock.desktop")
        << "[Desktop Entry]\nType=Application\nName=GlimClock\nExec=glimclock\n";
    // The same setting goes to dex, the generator and the clock, so all three see this folder as
    // the system's.
    const std::string env = "XDG_CONFIG_DIRS=" + system;
    // Shows that the runner does find the system's entry; without this, its absence later could
    // have another cause.
    ASSERT_NE(std::string::npos, DexStarts(env).find("glimclock")) << DexStarts(env);

    ClockProcess clock({env});
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    // It starts at login already: unticking hides the system's entry.
    ASSERT_TRUE(Toggle(clock));
    ASSERT_TRUE(WaitFor([] { return fs::exists(UserEntry()); }));
    // A user's entry takes precedence over a system one with the same file name, and Hidden=true
    // makes the runners treat it as deleted.
    EXPECT_NE(std::string::npos, ReadFile(UserEntry()).find("\nHidden=true\n"));
    EXPECT_EQ(0, e2e::Run("desktop-file-validate '" + UserEntry() + "'").status);
    EXPECT_EQ(std::string::npos, DexStarts(env).find("Executing command")) << DexStarts(env);
    EXPECT_EQ(std::string::npos, GeneratedUnits(env).find("glimclock")) << GeneratedUnits(env);
    EXPECT_TRUE(fs::exists(system + "/autostart/glimclock.desktop"));

    ASSERT_TRUE(Toggle(clock));
    // Either way of showing the entry again will do, as long as the word Hidden is gone and dex
    // starts a command.
    ASSERT_TRUE(WaitFor([] { return ReadFile(UserEntry()).find("Hidden") == std::string::npos; }));
    EXPECT_NE(std::string::npos, DexStarts(env).find("Executing command")) << DexStarts(env);
    // Clears the user's entry for whatever runs next; if the file is already gone this does
    // nothing.
    fs::remove(UserEntry());
}

// A file where the autostart folder belongs: one message box, and nothing
// changed.
void UnwritableFolderIsToldOnceAndChangesNothing()
{
    fs::create_directories(Home() + "/.config");
    fs::remove_all(Home() + "/.config/autostart");
    // A plain file now has the folder's name, so no entry can be created beneath it. The stream is
    // a temporary and closes at the end of the statement, so the text is written before the clock
    // starts.
    std::ofstream(Home() + "/.config/autostart") << "in the way";
    ClockProcess clock;
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    const size_t before = clock.VisibleWindows().size();
    ASSERT_TRUE(Toggle(clock));
    ASSERT_TRUE(WaitFor([&] { return clock.VisibleWindows().size() == before + 1; }))
        << "no message box";
    // The message box is the visible window that is not the clock's; it is activated so that
    // Return goes to it.
    unsigned long box = 0;
    for (unsigned long w : clock.VisibleWindows())
        if (w != clock.Window())
            box = w;
    e2e::Run("xdotool windowactivate --sync " + std::to_string(box) + " 2>/dev/null");
    Key("Return");
    EXPECT_TRUE(WaitFor([&] { return clock.VisibleWindows().size() == before; }));
    EXPECT_EQ("in the way", ReadFile(Home() + "/.config/autostart"));
    // This holds only while the scenarios run earlier in the same home save no preferences either.
    EXPECT_FALSE(fs::exists(Home() + "/.config/GlimClock")) << "preferences written";
    EXPECT_TRUE(clock.Running());
    fs::remove(Home() + "/.config/autostart");
}
}  // namespace

// Three clock starts in one desktop session.
TEST(StartAtLogin, TheSessionsRunnersFollowTheItemWhereverTheEntryLives)
{
    {
        // An ASSERT that fails in one scenario leaves only that function, so the next still runs;
        // the trace names the one that failed. This one comes first, as it needs a home without an
        // entry.
        SCOPED_TRACE("ticked and unticked");
        TickedTheSessionStartsTheClockUntickedItDoesNot();
    }
    {
        SCOPED_TRACE("a system-wide entry");
        SystemWideEntryIsHiddenForThisUser();
    }
    {
        SCOPED_TRACE("a file in the folder's place");
        UnwritableFolderIsToldOnceAndChangesNothing();
    }
}
