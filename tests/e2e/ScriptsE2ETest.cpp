// The scripts find the clock's window by its exact name: a search by name
// ignores case, and the tray icon's window is named "glimclock".
#include "ClockProcess.h"
#include "Desktop.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

using namespace e2e;

TEST(Scripts, ScreenshotWithoutADisplayShowsTheClockNotItsTrayIcon)
{
    const std::string scripts = std::string(GLIMCLOCK_SOURCE_DIR) + "/scripts/";
    {
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        // With the icon in the tray there are two windows whose names differ
        // only in case.
        ASSERT_NE(0u, TrayMenu::Icon()) << "the session's tray took no icon";
        EXPECT_EQ(std::to_string(w),
                  Output(scripts + "window-named " + std::to_string(clock.Pid()) + " GlimClock 10"));
    }

    // What ./scripts/run does on a machine without a display.
    const std::string shot = std::string(std::getenv("HOME")) + "/shot.png";
    ASSERT_EQ(0, e2e::Run(scripts + "clock-screenshot " + GLIMCLOCK_BINARY + " " + shot).status);
    const std::string size = Output("identify -format '%w %h' " + shot);
    int width = 0, height = 0;
    ASSERT_EQ(2, std::sscanf(size.c_str(), "%d %d", &width, &height)) << size;
    EXPECT_GE(width, 305) << "the picture is " << size;
    EXPECT_GE(height, 63) << "the picture is " << size;
}
