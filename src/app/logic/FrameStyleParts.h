#pragma once

#include "common/logic/ClockSettings.h"

// What makes up each frame style on the screen. Window managers disagree on
// what a partial decoration hint means (a border without a title may still
// get the full title bar), so the two styles without a title bar ask for no
// decorations at all and the program draws their border itself, inside the
// window, with edge grips where the style may be resized.
struct FrameStyleParts
{
    bool managerFrame;  // the window manager's title bar and sizing border
    bool resizable;     // whether the window manager may let the user resize
    int borderWidth;    // pixels of the program's own border along each edge
    int gripMargin;     // pixels from an edge where a press starts a resize; 0: none

    // Any value other than the sizable and plain styles is the movable frame.
    static FrameStyleParts For(FrameStyle frameStyle);
};
