#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "XView.h"

#include <gtest/gtest.h>

#include <string>

using namespace e2e;

// The real program started under a user's locale: its splash, its About box
// and its stopwatch carry titles in that language, its clock keeps its name.
TEST(TranslationE2E, WindowTitlesSpeakTheUsersLanguage)
{
    const struct
    {
        const char* locale;
        const char* about;
        const char* stopwatch;
        const char* screenshot;  // of the About box
    } cases[] = {
        {"de_DE.UTF-8", "Über GlimClock...", "Stoppuhr", "about-de.png"},
        {"ja_JP.UTF-8", "GlimClock について", "ストップウォッチ", "about-ja.png"},
        {"C.UTF-8", "About GlimClock...", "Stopwatch", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        XView x;
        ClockProcess clock({std::string("LC_ALL=") + c.locale, std::string("LANG=") + c.locale,
                            "LANGUAGE"});
        unsigned long splash = 0;
        ASSERT_TRUE(WaitFor([&] { return (splash = x.Find(clock.Pid(), c.about)) != 0 || !clock.Running(); },
                            20000, 5));
        EXPECT_NE(0u, splash) << "no splash titled " << c.about << "\n" << clock.ErrorOutput();

        const unsigned long window = clock.Window();
        ASSERT_NE(0u, window) << "no clock titled GlimClock\n" << clock.ErrorOutput();

        // About is the third item from the context menu's end, the
        // stopwatch the seventh: counted from Exit, whatever their letters
        // are in the language (items greyed above them are not reached).
        const auto item = [](int n) {
            std::string keys = "End";
            for (int i = 1; i < n; ++i)
                keys += " Up";
            return keys + " Return";
        };
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, item(3)));
        unsigned long about = 0;
        ASSERT_TRUE(WaitFor([&] { return (about = x.Find(clock.Pid(), c.about)) != 0; }))
            << "no About box titled " << c.about;
        if (c.screenshot)
        {
            WaitFor([&] { return Brightness(Capture(about)) > 10; }, 3000);
            Screenshot(about, c.screenshot, true);
        }
        e2e::Run("xdotool windowactivate --sync " + std::to_string(about) + " 2>/dev/null");
        Key("Escape");
        ASSERT_TRUE(WaitFor([&] { return x.Find(clock.Pid(), c.about) == 0; }));

        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), window, item(7)));
        EXPECT_TRUE(WaitFor([&] { return x.Find(clock.Pid(), c.stopwatch) != 0; }))
            << "no stopwatch titled " << c.stopwatch;
        EXPECT_TRUE(clock.Running());
    }
}
