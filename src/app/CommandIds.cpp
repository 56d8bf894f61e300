#include "app/CommandIds.h"

#include <wx/defs.h>

// Fixed at compile time, above the toolkit's own range: the static event
// tables of other units copy these values while they are initialised
// themselves, before any identifier allocated at start-up would be set.
const int ID_CLOCK_TIMER = wxID_HIGHEST + 1;
const int ID_CHECK_UPDATES = wxID_HIGHEST + 2;
const int ID_DEFAULT_PREFERENCES = wxID_HIGHEST + 3;
const int ID_STOPWATCH = wxID_HIGHEST + 4;
const int ID_SYSMENU_BASE = wxID_HIGHEST + 5;
const int ID_SYSMENU_ABOUT = (ID_SYSMENU_BASE + 16) / 16 * 16;

const int ID_FRAME_MOVABLE = ID_SYSMENU_ABOUT + 1;
const int ID_FRAME_STANDARD = ID_FRAME_MOVABLE + 1;
const int ID_FRAME_NONE = ID_FRAME_MOVABLE + 2;
const int ID_STAY_ON_TOP = ID_FRAME_MOVABLE + 3;
const int ID_DATE_DMY = ID_FRAME_MOVABLE + 4;
const int ID_DATE_MDY = ID_FRAME_MOVABLE + 5;
const int ID_DATE_YMD = ID_FRAME_MOVABLE + 6;
const int ID_COPY_DATETIME = ID_FRAME_MOVABLE + 7;
const int ID_COPY_ISO_DATETIME = ID_FRAME_MOVABLE + 8;
