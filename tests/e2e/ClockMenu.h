#pragma once

#include "Desktop.h"

#include <sys/types.h>

#include <string>

namespace e2e
{
// The clock's context menu, driven as a user does: a right click on the
// clock, then keys.
class ClockMenu
{
public:
    // The menu's popup window and where it is on the screen (window 0: none).
    struct Popup
    {
        unsigned long window = 0;
        Geometry geometry;
    };

    // The popup menu of the process, if one is open. GTK has the keyboard
    // before it maps a menu, so keys sent once this finds it reach the menu.
    static Popup Find(pid_t pid);

    // Right-clicks the clock window at (x, y) and waits for its menu.
    static Popup Open(pid_t pid, unsigned long window, int x = 150, int y = 30);

    // Opens the menu, presses keys (xdotool names, e.g. "f f Return y") and
    // waits for the menu to close; false if it did not open or close.
    static bool Choose(pid_t pid, unsigned long window, const std::string& keys);
};
}  // namespace e2e
