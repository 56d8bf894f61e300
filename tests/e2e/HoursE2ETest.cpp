// The time row as the user asks for it: a 12-hour clock with its afternoon
// lamp, the seconds switched off, each read back from the screen.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace e2e;
namespace fs = std::filesystem;

namespace
{
// A fixed-offset zone where it is now `hour` o'clock, give or take the
// minutes: the clock runs in it, so the morning and the afternoon can both
// be had whatever the time of the test.
std::string ZoneWhereItIs(int hour)
{
    const time_t now = time(nullptr);
    struct tm utc;
    gmtime_r(&now, &utc);
    int offset = ((hour - utc.tm_hour) % 24 + 24) % 24;
    if (offset > 14)
        offset -= 24;
    // The zone database's Etc names count the other way.
    if (offset == 0)
        return "Etc/GMT";
    return offset > 0 ? "Etc/GMT-" + std::to_string(offset) : "Etc/GMT+" + std::to_string(-offset);
}


void WriteConfig(const std::string& contents)
{
    const std::string dir = std::string(std::getenv("HOME")) + "/.config/GlimClock";
    fs::create_directories(dir);
    std::ofstream(dir + "/GlimClock.conf", std::ios::binary) << contents;
}

// A clock in a zone of its own, read as the shape it is told it has.
class ZoneClock
{
public:
    explicit ZoneClock(const std::string& zone)
        : m_zone(zone), m_clock({"TZ=" + zone, "LANG=C", "LC_ALL=C"}), m_window(m_clock.Window())
    {
    }

    unsigned long Window() const { return m_window; }
    pid_t Pid() const { return m_clock.Pid(); }
    std::string Errors() const { return m_clock.ErrorOutput(); }

    // Both rows of a picture of the face, as read.
    static std::string Read(const Image& face, FaceShape shape)
    {
        return ReadFaceRow(face, 0, 0, shape) + " " + ReadFaceRow(face, 1, 0, shape);
    }
    std::string Face(FaceShape shape) const { return Read(Capture(m_window), shape); }

    // The texts the face may show in [from, to] in `timeFormat`, with the
    // date of the first run's order (the C locale's: month first).
    std::set<std::string> Texts(const char* timeFormat, time_t from, time_t to) const
    {
        return ZoneTexts(m_zone, (std::string(timeFormat) + " %m:%d:%y").c_str(), from, to);
    }

    // Waits for the face to show the present moment in `timeFormat`.
    ::testing::AssertionResult Shows(FaceShape shape, const char* timeFormat) const
    {
        std::string seen;
        std::set<std::string> expected;
        const bool shown = WaitFor(
            [&] {
                seen = Face(shape);
                const time_t now = time(nullptr);
                expected = Texts(timeFormat, now - 2, now + 1);
                return expected.count(seen) == 1;
            },
            15000, 100);
        if (shown)
            return ::testing::AssertionSuccess();
        std::string all;
        for (const std::string& t : expected)
            all += "  '" + t + "'\n";
        return ::testing::AssertionFailure() << "the face shows '" << seen << "', not one of\n"
                                             << all;
    }

    bool Choose(const std::string& key) { return ClockMenu::Choose(m_clock.Pid(), m_window, key); }

private:
    std::string m_zone;
    ClockProcess m_clock;
    unsigned long m_window;
};

// Waits until the wall clock is at least `margin` seconds from the next minute.
void AwayFromTheTurnOfTheMinute(int margin)
{
    WaitFor([&] { return time(nullptr) % 60 < 60 - margin; }, 70000, 200);
}

const FaceShape kPlain{false, true};
const FaceShape kTwelve{true, true};
const FaceShape kNoSeconds{false, false};
const FaceShape kTwelveNoSeconds{true, false};
}  // namespace

// From the menu, as a user would: the 12-hour clock in the morning, its tens
// tube dark and its lamp dark; then without seconds, in both forms.
TEST(Hours, MorningOnATwelveHourClockThenWithoutSecondsFromTheMenu)
{
    ZoneClock clock(ZoneWhereItIs(3));
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.Errors();
    // Two rows, so the date shows too.
    e2e::Run("xdotool windowsize " + std::to_string(w) + " 305 126");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 126; }));
    EXPECT_TRUE(clock.Shows(kPlain, "%H:%M:%S"));

    ASSERT_TRUE(clock.Choose("1"));  // "&12-Hour Clock"
    EXPECT_TRUE(clock.Shows(kTwelve, "%l:%M:%S %p"));
    // The lamp widens the time row: its rows are 59 high, two of them.
    EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 2 * 59; }))
        << ClientGeometry(w).height;
    Screenshot(w, "clock-12-hour-am.png", true);

    ASSERT_TRUE(clock.Choose("h"));  // "S&how Seconds"
    EXPECT_TRUE(clock.Shows(kTwelveNoSeconds, "%l:%M %p"));
    EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 2 * 63; }))
        << ClientGeometry(w).height;
    Screenshot(w, "clock-12-hour-no-seconds.png", true);

    ASSERT_TRUE(clock.Choose("1"));
    EXPECT_TRUE(clock.Shows(kNoSeconds, "%H:%M"));
    Screenshot(w, "clock-no-seconds.png", true);

    // Nothing changes on the face within a minute. The first picture once
    // the face shows this minute in full, at the size of the one before it;
    // the second a while later, and the pair taken again if a loaded machine
    // saw the minute turn meanwhile.
    Image before, after;
    bool oneMinute = false;
    for (int attempt = 0; attempt < 3 && !oneMinute; ++attempt)
    {
        AwayFromTheTurnOfTheMinute(5);
        time_t minute = 0;
        Image last;
        ASSERT_TRUE(WaitFor(
            [&] {
                const time_t from = time(nullptr);
                const Image face = Capture(w);
                const time_t to = time(nullptr);
                const bool whole = last.width == face.width && last.height == face.height;
                last = face;
                if (!whole || from / 60 != to / 60 ||
                    clock.Texts("%H:%M", from, from).count(ZoneClock::Read(face, kNoSeconds)) == 0)
                    return false;
                before = face;
                minute = from / 60;
                return true;
            },
            15000, 200))
            << "the face shows '" << ZoneClock::Read(last, kNoSeconds) << "'";
        Sleep(2500);
        after = Capture(w);
        oneMinute = time(nullptr) / 60 == minute;
    }
    ASSERT_TRUE(oneMinute) << "no two pictures within one minute";
    EXPECT_LT(MeanAbsDiff(before, after), 0.5) << "the face changed within a minute";
    // ... and the next minute shows.
    const time_t nextMinute = (time(nullptr) / 60 + 1) * 60;
    ASSERT_TRUE(WaitFor([&] { return time(nullptr) >= nextMinute; }, 70000, 200));
    EXPECT_TRUE(clock.Shows(kNoSeconds, "%H:%M"));
}

// From the preferences file: the afternoon's lamp lit, without seconds, and
// the seconds brought back from the context menu.
TEST(Hours, AfternoonOnATwelveHourClockFromThePreferences)
{
    WriteConfig("[INIT]\nTwelveHour=1\nShowSeconds=0\n");
    ZoneClock clock(ZoneWhereItIs(22));
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.Errors();
    e2e::Run("xdotool windowsize " + std::to_string(w) + " 305 126");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 126; }));
    EXPECT_TRUE(clock.Shows(kTwelveNoSeconds, "%l:%M %p"));

    ASSERT_TRUE(clock.Choose("h"));
    EXPECT_TRUE(clock.Shows(kTwelve, "%l:%M:%S %p"));
    EXPECT_TRUE(WaitFor([&] { return ClientGeometry(w).height == 2 * 59; }))
        << ClientGeometry(w).height;
    Screenshot(w, "clock-12-hour-pm.png", true);

    // Enlarged, the lamp still reads: 1200 / 330 of the pictures, rows 233 high.
    e2e::Run("xdotool windowsize " + std::to_string(w) + " 1200 466");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(w).width == 1200; }));
    EXPECT_TRUE(clock.Shows(kTwelve, "%l:%M:%S %p"));
    Screenshot(w, "clock-12-hour-pm-1200.png", true);
}
