#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>

using namespace e2e;

namespace
{
// The stopwatch's client area: two 20-pixel columns of buttons either side
// of a 236 x 40 display.
const int kButton = 20;
const int kDisplayX = kButton;
const int kDisplayWidth = 236;
const int kHeight = 40;
// How much later than sent a loaded machine may handle a key press.
const double kKeyLag = 1.0;

double Steady()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "Stop&watch" from the clock's context menu; the window it opens.
unsigned long OpenStopwatch(ClockProcess& clock, unsigned long w)
{
    if (ClockMenu::Open(clock.Pid(), w).window == 0)
        return 0;
    Key("w");
    unsigned long sw = 0;
    WaitFor([&] { return (sw = clock.WindowTitled("Stopwatch")) != 0; });
    // Keys go to the focused window: wait until the new one has the focus.
    WaitFor([&] { return Output("xdotool getwindowfocus") == std::to_string(sw); });
    return sw;
}

Image Display(unsigned long sw)
{
    return Crop(Capture(sw), kDisplayX, 0, kDisplayWidth, kHeight);
}

// The display changes within a couple of seconds, or it never will.
bool DisplayChanges(unsigned long sw)
{
    const Image before = Display(sw);
    return WaitFor([&] { return MeanAbsDiff(before, Display(sw)) > 1; }, 3000);
}

// Stopped or frozen: two looks a little apart find the same picture.
bool DisplayHoldsStill(unsigned long sw)
{
    return WaitFor(
        [&] {
            const Image first = Display(sw);
            Sleep(300);
            return MeanAbsDiff(first, Display(sw)) < 0.5;
        },
        3000, 0);
}

// "&Copy Display" from the display's own menu; the clipboard's text after.
std::string CopyDisplay(ClockProcess& clock, unsigned long sw)
{
    Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
    ClickAt(sw, kDisplayX + kDisplayWidth / 2, kHeight / 2, 3);
    // A one-item popup: override-redirect, and smaller than the clock's.
    const auto popupOpen = [&] {
        for (unsigned long w : clock.VisibleWindows())
            if (Run("xwininfo -id " + std::to_string(w)).out.find("Override Redirect State: yes") !=
                    std::string::npos &&
                ClientGeometry(w).width > 50)
                return true;
        return false;
    };
    if (!WaitFor(popupOpen, 5000))
        return "(no menu)";
    Key("c");
    std::string text;
    WaitFor([&] { return (text = Clipboard()) != "none"; }, 5000, 100);
    return text;
}

// hh:mm:ss.cc as seconds; -1 if the text is not a reading.
double Seconds(const std::string& reading)
{
    std::smatch m;
    if (!std::regex_match(reading, m, std::regex(R"((\d{2,}):([0-5]\d):([0-5]\d)\.(\d\d))")))
        return -1;
    return std::stod(m[1]) * 3600 + std::stod(m[2]) * 60 + std::stod(m[3]) + std::stod(m[4]) / 100;
}

void CloseWindow(unsigned long w)
{
    Run("wmctrl -i -c " + std::to_string(w));
}
}  // namespace

TEST(Stopwatch, ButtonsShowTheirBoldLetters)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const unsigned long sw = OpenStopwatch(clock, w);
    ASSERT_NE(0u, sw);
    const Geometry g = ClientGeometry(sw);
    EXPECT_EQ(2 * kButton + kDisplayWidth, g.width);
    EXPECT_EQ(kHeight, g.height);

    // A blank button is an even grey; a letter puts a few dozen dark pixels
    // in its middle, and every letter is another.
    const Image window = Capture(sw);
    std::vector<Image> buttons;
    for (const auto& [x, y] : {std::pair{0, 0}, {0, kButton}, {kButton + kDisplayWidth, 0},
                               {kButton + kDisplayWidth, kButton}})
        buttons.push_back(Crop(window, x + 4, y + 3, kButton - 8, kButton - 6));
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        int dark = 0;
        for (uint32_t p : buttons[i].pixels)
            dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110;
        EXPECT_GE(dark, 12) << "button " << i << " shows no letter";
        EXPECT_LE(dark, 110) << "button " << i;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_GT(MeanAbsDiff(buttons[i], buttons[j]), 5) << i << " and " << j << " look alike";
    }
    // The window cannot be resized.
    EXPECT_NE(std::string::npos, Prop(sw, "WM_NORMAL_HINTS").find("maximum size: 276 by 40"))
        << Prop(sw, "WM_NORMAL_HINTS");
}

TEST(Stopwatch, LapTimeFromTheKeyboardIsCopiedAndClosingForgetsIt)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const unsigned long sw = OpenStopwatch(clock, w);
    ASSERT_NE(0u, sw);
    EXPECT_EQ("00:00:00.00", CopyDisplay(clock, sw));
    // Opened over the clock; moved aside so that the clock can be watched.
    e2e::Run("xdotool windowmove " + std::to_string(sw) + " 700 700");
    ASSERT_TRUE(WaitFor([&] { return ClientGeometry(sw).x > 600; }));
    ASSERT_TRUE(WaitFor([&] { return Output("xdotool getwindowfocus") == std::to_string(sw); }));

    const double beforeStart = Steady();
    Key("alt+s");
    const double afterStart = Steady();
    ASSERT_TRUE(DisplayChanges(sw)) << "Alt+S starts it";
    // The clock keeps its second behind the modal stopwatch.
    const Image seconds = Crop(Capture(w), 5 * 44 + 2 * 20, 0, 45, 62);
    EXPECT_TRUE(WaitFor([&] { return MeanAbsDiff(seconds, Crop(Capture(w), 5 * 44 + 2 * 20, 0, 45, 62)) > 2; },
                        3000));
    Screenshot(sw, "stopwatch-running.png", true);

    const double beforeLap = Steady();
    Key("alt+p");
    const double afterLap = Steady();
    // Frozen, while the clock behind it ticks on.
    EXPECT_TRUE(DisplayHoldsStill(sw));

    const std::string reading = CopyDisplay(clock, sw);
    const double s = Seconds(reading);
    ASSERT_GT(s, 0) << reading;
    EXPECT_NEAR(s, (beforeLap + afterLap - beforeStart - afterStart) / 2, kKeyLag) << reading;
    EXPECT_EQ(reading, CopyDisplay(clock, sw)) << "a lap stays put";

    CloseWindow(sw);
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("Stopwatch") == 0; }));
    EXPECT_TRUE(clock.Running());
    const unsigned long again = OpenStopwatch(clock, w);
    ASSERT_NE(0u, again);
    EXPECT_EQ("00:00:00.00", CopyDisplay(clock, again));
    CloseWindow(again);
}

// The program sees a wall clock the test sets and moves (libfaketime); its
// monotonic clock stays the machine's.
TEST(Stopwatch, WallClockAcrossMidnightAndBackAnHourDoesNotMoveTheReading)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer runtime must come before any preloaded library";
#endif
    const char* lib = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    ASSERT_EQ(0, e2e::Run(std::string("test -r ") + lib).status) << "libfaketime is not installed";
    const std::string file = std::string(std::getenv("HOME")) + "/faketime";
    const auto setOffset = [&](long seconds) {
        std::ofstream(file) << (seconds < 0 ? "" : "+") << seconds << "\n";
    };
    // How far ahead the program's wall clock is to be `hh:mm:ss` now.
    const auto aheadTo = [](int hh, int mm, int ss) {
        const time_t real = time(nullptr);
        struct tm local;
        localtime_r(&real, &local);
        const long ahead = hh * 3600 + mm * 60 + ss -
                           (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
        return ahead < 0 ? ahead + 86400 : ahead;
    };
    // At 22:00 while it starts up, however long that takes.
    setOffset(aheadTo(22, 0, 0));

    // Files keep their true times (NO_FAKE_STAT): the font cache the clock
    // writes would otherwise look stale to every program started after it.
    ClockProcess clock({std::string("LD_PRELOAD=") + lib, "FAKETIME_TIMESTAMP_FILE=" + file,
                        "FAKETIME_NO_CACHE=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1"});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const auto isoTime = [&] {
        e2e::Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
        if (!ClockMenu::Choose(clock.Pid(), w, "i"))  // "Copy &ISO DateTime"
            return std::string("(no menu)");
        std::string text;
        WaitFor([&] { return (text = Clipboard()) != "none"; }, 5000, 100);
        return text.size() >= 19 ? text.substr(11, 8) : text;
    };
    const std::string before = isoTime();
    ASSERT_EQ("22:0", before.substr(0, 4)) << "the program's wall clock is not the test's";

    const unsigned long sw = OpenStopwatch(clock, w);
    ASSERT_NE(0u, sw);
    const double beforeStart = Steady();
    Key("alt+s");
    const double afterStart = Steady();
    ASSERT_TRUE(DisplayChanges(sw));
    // On to two seconds before midnight, past it, then back by an hour, as
    // a daylight-saving change would.
    const long nearMidnight = aheadTo(23, 59, 58);
    setOffset(nearMidnight);
    const double midnight = Steady() + 2;
    while (Steady() < midnight + 2)
        Sleep(50);
    setOffset(nearMidnight - 3600);
    Sleep(1000);
    const double beforeHalt = Steady();
    Key("alt+h");
    const double afterHalt = Steady();
    ASSERT_TRUE(DisplayHoldsStill(sw));

    const std::string reading = CopyDisplay(clock, sw);
    EXPECT_NEAR(Seconds(reading), (beforeHalt + afterHalt - beforeStart - afterStart) / 2, kKeyLag)
        << reading;

    CloseWindow(sw);
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("Stopwatch") == 0; }));
    EXPECT_EQ("23:00:", isoTime().substr(0, 6)) << "the wall clock went back by an hour";
}
