#include "app/CommandIds.h"

#include <wx/utils.h>

// One translation unit, so the order of allocation is the order written here.
const int ID_CLOCK_TIMER = wxNewId();
const int ID_CHECK_UPDATES = wxNewId();
const int ID_DEFAULT_PREFERENCES = wxNewId();
const int ID_STOPWATCH = wxNewId();
const int ID_SYSMENU_BASE = wxNewId();
const int ID_SYSMENU_ABOUT = (ID_SYSMENU_BASE + 16) / 16 * 16;

const int ID_FRAME_MOVABLE = wxNewId();
const int ID_FRAME_STANDARD = wxNewId();
const int ID_FRAME_NONE = wxNewId();
const int ID_STAY_ON_TOP = wxNewId();
const int ID_DATE_DMY = wxNewId();
const int ID_DATE_MDY = wxNewId();
const int ID_DATE_YMD = wxNewId();
const int ID_COPY_DATETIME = wxNewId();
const int ID_COPY_ISO_DATETIME = wxNewId();
