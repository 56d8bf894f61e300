#pragma once

#include "app/ClockSettings.h"

class wxFileConfig;

// Reading the preferences file's group "INIT": needs the toolkit's base
// library only, so it can be exercised with any file contents at speed.
class PreferencesFile
{
public:
    // The window's place as stored: -1 keeps a coordinate, a size of 0 means
    // no usable size.
    struct Place
    {
        int left = -1;
        int top = -1;
        int width = 0;
        int height = 0;
    };

    // Settings whose key is absent or unreadable keep their value; every
    // value that comes back is one the window can use.
    static Place Read(wxFileConfig& store, ClockSettings& settings);
};
