#pragma once

// Stored as plain integers in the preferences file: the numbers are fixed.
enum FrameStyle
{
    FRAME_MOVABLE = 0,   // title bar and sizing border
    FRAME_STANDARD = 1,  // sizing border, no title bar
    FRAME_NONE = 2       // thin border, not sizable
};

enum DateFormat
{
    DATE_DMY = 0,
    DATE_MDY = 1,
    DATE_YMD = 2
};

struct ClockSettings
{
    bool stayOnTop = true;
    int frameStyle = FRAME_MOVABLE;
    int dateFormat = DATE_DMY;
    // A clock that floats above every window on one workspace only looks
    // closed to its user everywhere else.
    bool allWorkspaces = true;
    // Never together with stayOnTop.
    bool keepBelow = false;
};
