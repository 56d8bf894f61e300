// The face and the copied texts follow the local time wherever it moves while
// the clock runs: the system's zone switched under it, summer time, a wall
// clock stepped forwards or back, midnight.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

using namespace e2e;

namespace
{
const std::string kLauncher = std::string(GLIMCLOCK_SOURCE_DIR) + "/tests/e2e/private-zone.sh";
const char* const kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";


std::string Joined(const std::set<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += "  " + t + "\n";
    return all;
}

// Covers the clock's zone file, in its own mount namespace, with another zone.
void SwitchZone(pid_t clock, const std::string& zone)
{
    const std::string command =
        "nsenter -t " + std::to_string(clock) +
        " -m -- sh -c 'mount --bind \"$1\" \"$(readlink -f /etc/localtime)\"' _ /usr/share/zoneinfo/" +
        zone;
    ASSERT_EQ(0, e2e::Run(command).status) << command;
}

class RunningClock
{
public:
    RunningClock(ClockProcess& clock, unsigned long window) : m_clock(clock), m_window(window) {}

    // Both rows of the face: "HH:MM:SS MM:DD:YY" (the first-run date format).
    std::string Face() const
    {
        const Image face = Capture(m_window);
        return ReadFaceRow(face, 0) + " " + ReadFaceRow(face, 1);
    }

    // The program's wall clock: the machine's moved by the fake-time offset.
    time_t Now() const { return time(nullptr) + m_offset; }

    // Moves the program's wall clock to `moment` from now on.
    void SetWallClock(time_t moment)
    {
        m_offset = moment - time(nullptr);
        std::ofstream(FileName()) << (m_offset < 0 ? "" : "+") << m_offset << "\n";
    }

    static std::string FileName() { return std::string(std::getenv("HOME")) + "/faketime"; }

    // Waits for the face to show the program's present moment in a zone.
    ::testing::AssertionResult ShowsNowIn(const char* zone)
    {
        std::string seen;
        std::set<std::string> expected;
        const bool shown = WaitFor(
            [&] {
                seen = Face();
                const time_t now = Now();
                expected = ZoneTexts(zone, "%H:%M:%S %m:%d:%y", now - 2, now + 1);
                return expected.count(seen) == 1;
            },
            15000, 100);
        if (shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the face shows " << seen << ", not one of\n"
                                             << Joined(expected);
    }

    ::testing::AssertionResult Shows(const std::string& pattern)
    {
        const std::regex re(pattern);
        std::string seen;
        if (WaitFor([&] { return std::regex_match(seen = Face(), re); }, 15000, 100))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the face shows " << seen << ", not " << pattern;
    }

    // What a copy command puts on the clipboard, and the program's wall clock
    // just before and after.
    struct Copied
    {
        std::string text;
        time_t before, after;
    };
    Copied Copy(const std::string& key)
    {
        e2e::Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
        Copied copied{"(no menu)", Now(), 0};
        if (ClockMenu::Choose(m_clock.Pid(), m_window, key))
            WaitFor([&] { return (copied.text = Clipboard()) != "none"; }, 5000, 100);
        copied.after = Now();
        return copied;
    }

private:
    ClockProcess& m_clock;
    unsigned long m_window;
    long m_offset = 0;
};
}  // namespace

// One clock for all the moves, to keep to one desktop session.
TEST(LocalTime, FaceAndCopiesFollowTheZoneSummerTimeASteppedClockAndMidnight)
{
    ASSERT_EQ(0u, geteuid()) << "switching the system zone under the clock needs root for a "
                                "private mount namespace (CI runs as root)";
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer runtime must come before any preloaded library.
    const bool fakeTime = false;
#else
    const bool fakeTime = true;
    ASSERT_EQ(0, e2e::Run(std::string("test -r ") + kFakeTime).status) << "libfaketime is not installed";
#endif
    std::vector<std::string> env = {"TZ", "LANG=C", "LC_ALL=C"};
    if (fakeTime)
    {
        std::ofstream(RunningClock::FileName()) << "+0\n";
        // Files keep their true times: see the stopwatch's midnight case.
        env.insert(env.end(), {std::string("LD_PRELOAD=") + kFakeTime,
                               "FAKETIME_TIMESTAMP_FILE=" + RunningClock::FileName(),
                               "FAKETIME_NO_CACHE=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1"});
    }
    ClockProcess clock(env, {}, {kLauncher});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    RunningClock face(clock, w);
    // Two rows, so the date shows too.
    e2e::Run("xdotool windowsize " + std::to_string(w) + " 305 126");
    ASSERT_TRUE(WaitFor([&] { return face.Face().size() == 17; }))
        << "a face of two rows: " << face.Face() << ", " << ClientGeometry(w).height << " high";

    const char* const machineZone = "/etc/localtime";
    EXPECT_TRUE(face.ShowsNowIn(machineZone));

    // Half an hour off the machine's whole hours, so the minutes move too.
    SwitchZone(clock.Pid(), "Asia/Kolkata");
    EXPECT_TRUE(face.ShowsNowIn("Asia/Kolkata"));
    const struct
    {
        const char* key;
        const char* format;
    } copies[] = {
        {"i", "%Y-%m-%dT%H:%M:%S"},  // Copy &ISO DateTime
        {"c", "%c"},                 // &Copy DateTime
    };
    for (const auto& c : copies)
    {
        const RunningClock::Copied copied = face.Copy(c.key);
        const std::set<std::string> expected =
            ZoneTexts("Asia/Kolkata", c.format, copied.before - 1, copied.after + 1);
        EXPECT_EQ(1u, expected.count(copied.text)) << "copied: " << copied.text << "\nexpected one of:\n"
                                                   << Joined(expected);
    }
    Screenshot(w, "clock-zone-kolkata.png");

    // A TZ given at start stays in force whatever the system's zone does.
    {
        ClockProcess pinned({"TZ=UTC"}, {}, {kLauncher});
        const unsigned long pw = pinned.Window();
        ASSERT_NE(0u, pw) << pinned.ErrorOutput();
        e2e::Run("xdotool windowsize " + std::to_string(pw) + " 305 126");
        RunningClock pinnedFace(pinned, pw);
        EXPECT_TRUE(pinnedFace.ShowsNowIn("UTC"));
        SwitchZone(pinned.Pid(), "Asia/Kolkata");
        // Two new seconds drawn: the zone was looked at since the switch.
        for (int i = 0; i < 2; ++i)
        {
            const std::string shown = pinnedFace.Face();
            ASSERT_TRUE(WaitFor([&] { return pinnedFace.Face() != shown; })) << shown;
        }
        EXPECT_TRUE(pinnedFace.ShowsNowIn("UTC"));
    }

    // Another change, to a zone with summer time.
    SwitchZone(clock.Pid(), "America/St_Johns");
    EXPECT_TRUE(face.ShowsNowIn("America/St_Johns"));
    if (!fakeTime)
        return;

    // Summer time begins: 01:59:59 is followed by 03:00:00.
    face.SetWallClock(1772947797);  // 2026-03-08 01:59:57 NST
    EXPECT_TRUE(face.Shows("03:0\\d:\\d\\d 03:08:26"));
    // Summer time ends: 01:59:59 is followed by 01:00:00, an hour back.
    face.SetWallClock(1793507397);  // 2026-11-01 01:59:57 NDT
    EXPECT_TRUE(face.Shows("01:0\\d:\\d\\d 11:01:26"));
    // Midnight turns the date row over, and the year with it.
    face.SetWallClock(1798774197);  // 2026-12-31 23:59:57 NST
    EXPECT_TRUE(face.Shows("00:0\\d:\\d\\d 01:01:27"));
    // The wall clock stepped back by half a year, then by exactly a minute,
    // which leaves the seconds as they were.
    face.SetWallClock(1781535600);  // 2026-06-15 12:30:00 NDT
    EXPECT_TRUE(face.Shows("12:3\\d:\\d\\d 06:15:26"));
    face.SetWallClock(face.Now() - 60);
    EXPECT_TRUE(face.ShowsNowIn("America/St_Johns"));
    const RunningClock::Copied copied = face.Copy("i");
    const std::set<std::string> expected =
        ZoneTexts("America/St_Johns", "%Y-%m-%dT%H:%M:%S", copied.before - 1, copied.after + 1);
    EXPECT_EQ(1u, expected.count(copied.text)) << "copied: " << copied.text << "\nexpected one of:\n"
                                               << Joined(expected);
}
