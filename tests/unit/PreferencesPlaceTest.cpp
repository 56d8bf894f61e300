/*
 * Runs PreferencesPlace::For over pairs of home and XDG folder and compares the paths that come
 * back. The first test builds the expected folder and file from configHome, so a row states just
 * that one path; the second holds the legacy path apart from the XDG setting. Both folders are
 * passed as arguments, so the tests leave the process environment alone.
 */
#include "app/logic/PreferencesPlace.h"

#include <gtest/gtest.h>

TEST(PreferencesPlace, FileGoesInTheXdgConfigurationFolder)
{
    const struct
    {
        const char* home;
        const char* xdgConfigHome;  // null: unset
        const char* configHome;
    } cases[] = {
        {"/home/ann", nullptr, "/home/ann/.config"},
        {"/home/ann", "", "/home/ann/.config"},
        {"/home/ann", "/srv/conf", "/srv/conf"},
        {"/home/ann", "/srv/conf//", "/srv/conf"},
        // Relative paths are to be ignored, say the XDG rules.
        {"/home/ann", "conf", "/home/ann/.config"},
        {"/home/ann", "./conf", "/home/ann/.config"},
        {"/home/ann/", nullptr, "/home/ann/.config"},
        {"/", nullptr, "/.config"},
        {"/home/ann", "/", "/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.home) + " " + (c.xdgConfigHome ? c.xdgConfigHome : "(unset)"));
        const PreferencesPlace place = PreferencesPlace::For(c.home, c.xdgConfigHome, "GlimClock");
        // The root already ends in its slash, so "/" gives "/GlimClock" and not "//GlimClock".
        const std::string folder =
            std::string(c.configHome) + (c.configHome == std::string("/") ? "" : "/") + "GlimClock";
        EXPECT_EQ(c.configHome, place.configHome);
        EXPECT_EQ(folder, place.folder);
        EXPECT_EQ(folder + "/GlimClock.conf", place.file);
    }
}

TEST(PreferencesPlace, OldFileIsInTheHomeFolderWhateverTheXdgFolder)
{
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "/srv/conf"})
    {
        EXPECT_EQ("/home/ann/.GlimClock/GlimClock.conf",
                  PreferencesPlace::For("/home/ann", xdg, "GlimClock").legacyFile);
        EXPECT_EQ("/home/ann/.GlimClock/GlimClock.conf",
                  PreferencesPlace::For("/home/ann/", xdg, "GlimClock").legacyFile);
    }
}
