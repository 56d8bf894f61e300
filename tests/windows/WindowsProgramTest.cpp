#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

using namespace e2e;

namespace
{
// The clock as Windows runs it: glimclock.exe through Wine, in the prefix
// WINEPREFIX names, in a zone Wine takes from TZ.
std::vector<std::string> Wine()
{
    return {"wine"};
}

// Wine draws Windows' frame and caption inside the X window; the face is
// what lies within them. The frame is grey, the caption blue, the face
// brown to black: warmer than grey, or all but black.
bool FacePixel(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > b + 5 || r + g + b < 30;
}

Image ClientArea(const Image& window)
{
    if (window.Empty())
        return window;
    const int middle = window.height / 2;
    int left = 0, right = window.width;
    while (left < right && !FacePixel(window.At(left, middle)))
        ++left;
    while (right > left && !FacePixel(window.At(right - 1, middle)))
        --right;
    // Up the face's first column: the bottom border, then the face.
    int bottom = window.height;
    while (bottom > 0 && left < window.width && !FacePixel(window.At(left, bottom - 1)))
        --bottom;
    int top = bottom;
    while (top > 0 && FacePixel(window.At(left, top - 1)))
        --top;
    return Crop(window, left, top, right - left, bottom - top);
}

std::string HostTime(const char* zone, std::time_t moment)
{
    setenv("TZ", zone, 1);
    tzset();
    std::tm local{};
    localtime_r(&moment, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}
}  // namespace

// The face read back from the screen shows the time in the system's zone as
// Windows has it: a zone half an hour off UTC's, so neither UTC nor a
// whole-hour mistake passes.
TEST(WindowsProgram, FaceShowsTheTimeInTheSystemZone)
{
    const char* zone = "Asia/Kolkata";
    ClockProcess clock({std::string("TZ=") + zone}, {}, Wine());
    const unsigned long w = clock.Window(60000);
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    std::string shown, before, after, size;
    // The face and the host's clock read a moment apart: the face must
    // match one of the seconds around its reading.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::time_t start = std::time(nullptr);
            const Image window = Capture(w);
            const Image face = ClientArea(window);
            size = std::to_string(window.width) + "x" + std::to_string(window.height) + " face " +
                   std::to_string(face.width) + "x" + std::to_string(face.height);
            shown = ReadFaceRow(face, 0);
            const std::time_t end = std::time(nullptr);
            before = HostTime(zone, start - 1);
            after = HostTime(zone, end);
            for (std::time_t t = start - 1; t <= end; ++t)
                if (shown == HostTime(zone, t))
                    return true;
            return false;
        },
        20000))
        << "window " << size << ", face " << shown << ", host " << before << " .. " << after;
}

// Preferences as a user copies them over from Linux (LF line ends) into the
// roaming application data of the prefix: the clock starts at the place they
// say, without Windows' frame. (The size they say is not yet kept.)
TEST(WindowsProgram, StartsWherePreferencesInTheRoamingFolderSay)
{
    const char* prefix = std::getenv("WINEPREFIX");
    ASSERT_NE(nullptr, prefix);
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(nullptr, user);
    const std::filesystem::path folder = std::filesystem::path(prefix) / "drive_c/users" /
                                         user->pw_name / "AppData/Roaming/GlimClock";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "GlimClock.ini")
        << "[INIT]\nWindowLeft=200\nWindowTop=150\nWindowRight=505\nWindowBottom=213\nSmallFrame=2\n";
    struct Cleanup
    {
        std::filesystem::path folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{folder};

    ClockProcess clock({}, {}, Wine());
    const unsigned long w = clock.Window(60000);
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    Geometry shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            shown = ClientGeometry(w);
            return shown.x == 200 && shown.y == 150;
        },
        20000))
        << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
    // No frame of Windows' around the face: where Wine would draw its frame
    // and caption, the window shows the face.
    Image window;
    int warm = 0, all = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            window = Capture(w);
            warm = all = 0;
            for (int y = 2; y < 14 && y < window.height; ++y)
                for (int x = 0; x < window.width; ++x, ++all)
                    warm += FacePixel(window.At(x, y));
            return all > 0 && warm * 10 > all * 9;
        },
        20000))
        << warm << " of " << all << " pixels at the top look like the face";
}
