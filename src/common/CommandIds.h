#pragma once

#include <wx/utils.h>

// The program's command identifiers, one set for every menu: the clock's
// context menu, the tray menu and the status item's menu. Allocated at
// start-up in the order written here (inline variables of one header are
// initialised in the order they are defined), so the commands are one
// consecutive block that event tables bind as a range. Inline, so that every unit whose
// static event table reads them has them allocated first: a unit of their
// own would be initialised whenever the linker happens to place it,
// possibly after those tables.

// Not commands: the tick's timer, and the window-system menu's item.
inline const int ID_CLOCK_TIMER = wxNewId();
inline const int ID_SYSMENU_BASE = wxNewId();
// Window-system menus route only multiples of 16 below 0xF000 to programs.
// The number is claimed, so identifiers allocated later never take it too.
inline const int ID_SYSMENU_ABOUT = [] {
    const int id = (ID_SYSMENU_BASE + 16) / 16 * 16;
    wxRegisterId(id);
    return id;
}();

// Every menu's commands, one block in the order the menus show them
// (CommandMenu), bound once by the clock window and once by the tray. Save, Reload,
// About and Exit take the toolkit's own identifiers.
inline const int ID_FRAME_MOVABLE = wxNewId();
inline const int ID_FRAME_STANDARD = wxNewId();
inline const int ID_FRAME_NONE = wxNewId();
inline const int ID_STAY_ON_TOP = wxNewId();
inline const int ID_ALL_WORKSPACES = wxNewId();
inline const int ID_KEEP_BELOW = wxNewId();
// How the face reads.
inline const int ID_DATE_DMY = wxNewId();
inline const int ID_DATE_MDY = wxNewId();
inline const int ID_DATE_YMD = wxNewId();
inline const int ID_TWELVE_HOUR = wxNewId();
inline const int ID_SHOW_SECONDS = wxNewId();
inline const int ID_TIME_ZONE = wxNewId();
// See-through: click-through, the opacity submenu, then its levels.
inline const int ID_CLICK_THROUGH = wxNewId();
inline const int ID_OPACITY = wxNewId();
inline const int ID_OPACITY_100 = wxNewId();
inline const int ID_OPACITY_85 = wxNewId();
inline const int ID_OPACITY_70 = wxNewId();
inline const int ID_OPACITY_50 = wxNewId();
// The preferences; Start at Login is the session's autostart folder, not a
// setting.
inline const int ID_START_AT_LOGIN = wxNewId();
inline const int ID_DEFAULT_PREFERENCES = wxNewId();
inline const int ID_COPY_DATETIME = wxNewId();
inline const int ID_COPY_ISO_DATETIME = wxNewId();
// Timing: the stopwatch, the timer window, the alarms dialog, the chime.
inline const int ID_STOPWATCH = wxNewId();
inline const int ID_TIMER = wxNewId();
inline const int ID_ALARMS = wxNewId();
inline const int ID_HOURLY_CHIME = wxNewId();
// A clock's zone and name, and the clocks beside it.
inline const int ID_NEW_CLOCK = wxNewId();
inline const int ID_CLOSE_CLOCK = wxNewId();
inline const int ID_CHECK_UPDATES = wxNewId();
inline const int ID_FIRST_COMMAND = ID_FRAME_MOVABLE;
inline const int ID_LAST_COMMAND = ID_CHECK_UPDATES;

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
