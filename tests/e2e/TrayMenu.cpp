#include "TrayMenu.h"

#include "ClockMenu.h"
#include "Desktop.h"

#include <sstream>

namespace e2e
{
// GTK names the icon's window after the binary (the search ignores case, so
// the clock's own window matches too), and a tray host reparents it into its
// own.
unsigned long TrayMenu::Icon(int timeoutMs)
{
    const unsigned long root = RootWindowId();
    unsigned long icon = 0;
    WaitFor(
        [&] {
            std::istringstream in(
                Run("xdotool search --onlyvisible --name '^glimclock(_loopback)?$' 2>/dev/null").out);
            for (unsigned long w; in >> w;)
            {
                const std::string name = Output("xdotool getwindowname " + std::to_string(w));
                if ((name == "glimclock" || name == "glimclock_loopback") && ParentOf(w) != root &&
                    ClientGeometry(w).width > 1)
                    return (icon = w) != 0;
            }
            return false;
        },
        timeoutMs, 100);
    return icon;
}

bool TrayMenu::Choose(ClockProcess& clock, const std::string& keys)
{
    const unsigned long icon = Icon();
    if (!icon)
        return false;
    ClickAt(icon, 8, 8, 3);
    if (!WaitFor([&] { return ClockMenu::Find(clock.Pid()).window != 0; }, 5000))
        return false;
    Key(keys);
    return WaitFor([&] { return ClockMenu::Find(clock.Pid()).window == 0; }, 5000);
}
}  // namespace e2e
