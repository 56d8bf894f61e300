#pragma once

#include "ClockProcess.h"

#include <string>

namespace e2e
{
// The clock's icon in the session's tray and the menu it opens.
class TrayMenu
{
public:
    // The status icon once a tray host has taken it in (0: not in time).
    static unsigned long Icon(int timeoutMs = 10000);

    // Opens the icon's menu, presses keys (xdotool names) and waits for the
    // menu to close; false if it did not open or close.
    static bool Choose(ClockProcess& clock, const std::string& keys);
};
}  // namespace e2e
