#pragma once

#include <string>

// Where the preferences file lives: in the user's configuration folder of
// the XDG base directories, and where earlier versions kept it, in a folder
// of its own in the home folder.
struct PreferencesPlace
{
    std::string configHome;  // $XDG_CONFIG_HOME, or ~/.config
    std::string folder;      // configHome/GlimClock
    std::string file;        // folder/GlimClock.conf
    std::string legacyFile;  // ~/.GlimClock/GlimClock.conf

    // xdgConfigHome: the variable's value, null when it is not set. Unset,
    // empty or relative (which the XDG rules say to ignore), it is ~/.config.
    static PreferencesPlace For(const std::string& home, const char* xdgConfigHome,
                                const std::string& appName);
};
