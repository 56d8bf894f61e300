#pragma once

// The program's own command identifiers, shared by the clock panel, the
// main window and the tray. Each group is one block of constants, so its
// members are consecutive and event tables can bind ranges of them.

// The main window's commands.
extern const int ID_CLOCK_TIMER;
extern const int ID_CHECK_UPDATES;
extern const int ID_DEFAULT_PREFERENCES;
extern const int ID_STOPWATCH;
extern const int ID_SYSMENU_BASE;
// Window-system menus route only multiples of 16 below 0xF000 to programs.
extern const int ID_SYSMENU_ABOUT;

// The clock panel's context menu.
extern const int ID_FRAME_MOVABLE;
extern const int ID_FRAME_STANDARD;
extern const int ID_FRAME_NONE;
extern const int ID_STAY_ON_TOP;
extern const int ID_DATE_DMY;
extern const int ID_DATE_MDY;
extern const int ID_DATE_YMD;
extern const int ID_COPY_DATETIME;
extern const int ID_COPY_ISO_DATETIME;
