#pragma once

#include "tray/GlimTaskBarIcon.h"

class ClockCommands;

// What the tests may read inside the tray icon, and no more: the icon keeps
// its members private, and names this class its friend.
class GlimTaskBarIconTestAccess
{
public:
    // The clock the icon's menus serve; null for none.
    static ClockCommands* Clock(const GlimTaskBarIcon& icon) { return icon.m_clock; }
    // Gives the icon the menu a status item shows, as where a panel shows
    // status items, without the D-Bus host: the icon keeps it and updates
    // its marks at every change of the settings.
    static wxMenu* AttachStatusItemMenu(GlimTaskBarIcon& icon)
    {
        return icon.KeepStatusItemMenu();
    }
};
