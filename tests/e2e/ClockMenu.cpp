#include "ClockMenu.h"

#include <sstream>

namespace e2e
{
ClockMenu::Popup ClockMenu::Find(pid_t pid)
{
    // A popup menu is an override-redirect window; GTK keeps a tiny one
    // off-screen besides. A tooltip is one too, as large once it has a few
    // lines (the tray's names every clock), and shows while the pointer rests
    // on the icon after a menu: the window's type tells them apart.
    std::istringstream in(
        Run("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null").out);
    for (unsigned long w; in >> w;)
    {
        if (Run("xwininfo -id " + std::to_string(w)).out.find("Override Redirect State: yes") ==
                std::string::npos ||
            Prop(w, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_POPUP_MENU") ==
                std::string::npos)
            continue;
        const Geometry g = ClientGeometry(w);
        if (g.width > 50 && g.height > 50)
            return {w, g};
    }
    return {};
}

ClockMenu::Popup ClockMenu::Open(pid_t pid, unsigned long window, int x, int y)
{
    ClickAt(window, x, y, 3);
    Popup popup;
    WaitFor([&] { return (popup = Find(pid)).window != 0; }, 5000);
    return popup;
}

bool ClockMenu::Choose(pid_t pid, unsigned long window, const std::string& keys)
{
    if (Open(pid, window).window == 0)
        return false;
    Key(keys);
    return WaitFor([&] { return Find(pid).window == 0; }, 5000);
}
}  // namespace e2e
