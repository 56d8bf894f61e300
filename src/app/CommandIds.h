#pragma once

#include <wx/defs.h>

// The program's own command identifiers, shared by the clock panel, the
// main window and the tray. Each group is consecutive, so event tables can
// bind ranges of them.
//
// Constants rather than wxNewId at start-up: static event tables in other
// units copy them during static initialisation, whose order across units is
// unspecified, and then bound 0 instead. Above wxID_HIGHEST they are clear of
// the toolkit's identifiers and of those wxNewId hands out.

// The main window's commands.
constexpr int ID_CLOCK_TIMER = wxID_HIGHEST + 1;
constexpr int ID_CHECK_UPDATES = wxID_HIGHEST + 2;
constexpr int ID_DEFAULT_PREFERENCES = wxID_HIGHEST + 3;
constexpr int ID_STOPWATCH = wxID_HIGHEST + 4;
constexpr int ID_SYSMENU_BASE = wxID_HIGHEST + 5;
// Window-system menus route only multiples of 16 below 0xF000 to programs.
constexpr int ID_SYSMENU_ABOUT = (ID_SYSMENU_BASE + 16) / 16 * 16;

// The clock panel's context menu.
constexpr int ID_FRAME_MOVABLE = wxID_HIGHEST + 101;
constexpr int ID_FRAME_STANDARD = wxID_HIGHEST + 102;
constexpr int ID_FRAME_NONE = wxID_HIGHEST + 103;
constexpr int ID_STAY_ON_TOP = wxID_HIGHEST + 104;
constexpr int ID_DATE_DMY = wxID_HIGHEST + 105;
constexpr int ID_DATE_MDY = wxID_HIGHEST + 106;
constexpr int ID_DATE_YMD = wxID_HIGHEST + 107;
constexpr int ID_COPY_DATETIME = wxID_HIGHEST + 108;
constexpr int ID_COPY_ISO_DATETIME = wxID_HIGHEST + 109;
