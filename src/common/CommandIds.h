#pragma once

#include <wx/utils.h>

// The program's command identifiers, one set for every menu: the clock's
// context menu, the tray menu and the status item's menu. Allocated at
// start-up in the order written here (inline variables of one header are
// initialised in the order they are defined), so each group is consecutive
// and event tables can bind ranges of them. Inline, so that every unit whose
// static event table reads them has them allocated first: a unit of their
// own would be initialised whenever the linker happens to place it,
// possibly after those tables.

// The main window's commands.
inline const int ID_CLOCK_TIMER = wxNewId();
inline const int ID_CHECK_UPDATES = wxNewId();
inline const int ID_DEFAULT_PREFERENCES = wxNewId();
inline const int ID_STOPWATCH = wxNewId();
// The session's autostart folder, not a setting.
inline const int ID_START_AT_LOGIN = wxNewId();
inline const int ID_SYSMENU_BASE = wxNewId();
// Window-system menus route only multiples of 16 below 0xF000 to programs.
// The number is claimed, so identifiers allocated later never take it too.
inline const int ID_SYSMENU_ABOUT = [] {
    const int id = (ID_SYSMENU_BASE + 16) / 16 * 16;
    wxRegisterId(id);
    return id;
}();

// The items that change a setting, in the order of ClockSettings::Item;
// the clock panel binds them as one range.
inline const int ID_FRAME_MOVABLE = wxNewId();
inline const int ID_FRAME_STANDARD = wxNewId();
inline const int ID_FRAME_NONE = wxNewId();
inline const int ID_STAY_ON_TOP = wxNewId();
inline const int ID_ALL_WORKSPACES = wxNewId();
inline const int ID_KEEP_BELOW = wxNewId();
inline const int ID_DATE_DMY = wxNewId();
inline const int ID_DATE_MDY = wxNewId();
inline const int ID_DATE_YMD = wxNewId();
inline const int ID_FIRST_SETTING = ID_FRAME_MOVABLE;
inline const int ID_LAST_SETTING = ID_DATE_YMD;

// The clock panel's copies.
inline const int ID_COPY_DATETIME = wxNewId();
inline const int ID_COPY_ISO_DATETIME = wxNewId();

// How the time row reads: setting items, in the order of ClockSettings::Item.
inline const int ID_TWELVE_HOUR = wxNewId();
inline const int ID_SHOW_SECONDS = wxNewId();
// Timers and alarms: the timer window, the alarms dialog, and the hourly
// chime's setting item (outside the settings' range, bound on its own).
inline const int ID_TIMER = wxNewId();
inline const int ID_ALARMS = wxNewId();
inline const int ID_HOURLY_CHIME = wxNewId();

// See-through: click-through, then the opacity levels in the order of their
// setting items, then the opacity submenu itself.
inline const int ID_CLICK_THROUGH = wxNewId();
inline const int ID_OPACITY_100 = wxNewId();
inline const int ID_OPACITY_85 = wxNewId();
inline const int ID_OPACITY_70 = wxNewId();
inline const int ID_OPACITY_50 = wxNewId();
inline const int ID_OPACITY = wxNewId();
// A clock's zone and name, and the clocks beside it.
inline const int ID_TIME_ZONE = wxNewId();
inline const int ID_NEW_CLOCK = wxNewId();
inline const int ID_CLOSE_CLOCK = wxNewId();
// The tray's list of clocks: its submenu, then one item for each clock it
// names (the first nine, each with its figure as mnemonic).
inline const int ID_CLOCKS = wxNewId();
inline const int kListedClocks = 9;
inline const int ID_FIRST_CLOCK = [] {
    const int first = wxNewId();
    for (int i = 1; i < kListedClocks; ++i)
        wxNewId();
    return first;
}();
inline const int ID_LAST_CLOCK = ID_FIRST_CLOCK + kListedClocks - 1;
