/*
 * Runs the panel's date order lookup under several locale environments and checks the order it
 * returns, that it logs nothing, and that the process locale is unchanged afterwards.
 */
#include "RecordingLog.h"

#include "common/logic/ClockSettings.h"
#include "app/GlimPanel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace
{
class ScopedLocaleEnv
{
public:
    explicit ScopedLocaleEnv(const char* value)
    {
        // LC_ALL outranks LANG and the single LC_* variables, so an LC_TIME from the session
        // cannot decide a case.
        setenv("LC_ALL", value, 1);
        setenv("LANG", value, 1);
    }
    ~ScopedLocaleEnv()
    {
        // Earlier values are not brought back: LC_ALL ends unset and LANG ends as C.
        unsetenv("LC_ALL");
        setenv("LANG", "C", 1);
    }
};
}  // namespace

TEST(LocaleDateOrder, FollowsTheUsersLocaleQuietly)
{
    const struct
    {
        const char* locale;
        int expected;
    } cases[] = {
        {"C", DATE_MDY},             // %m/%d/%y
        {"en_US.UTF-8", DATE_MDY},   // %m/%d/%Y
        {"de_DE.UTF-8", DATE_DMY},   // %d.%m.%Y
        {"ja_JP.UTF-8", DATE_YMD},   // %Y年%m月%d日
        {"xx_XX.UTF-8", DATE_MDY},   // not installed: the C locale's rules
        {"pt_BR.UTF-8", DATE_MDY},   // a real language, but not generated here
    };
    // Copied into a string, since a later setlocale may overwrite the buffer it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const auto& c : cases)
    {
        ScopedLocaleEnv env(c.locale);
        RecordingLog log;
        EXPECT_EQ(c.expected, GlimPanel::LocaleDateFormat()) << c.locale;
        EXPECT_EQ("", log.Text()) << c.locale;
        EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr)) << "locale restored after " << c.locale;
    }
}
