#include "app/CommandIds.h"

#include <wx/defs.h>
#include <wx/utils.h>

// Static event tables in other files read these while the program's statics
// are being set up, in an order the linker decides; only constants are
// certain to be set by then. So each group is a block of constants above
// the toolkit's own identifiers, which the toolkit is told to skip.
namespace
{
constexpr int kMainWindow = wxID_HIGHEST + 1;
constexpr int kContextMenu = kMainWindow + 5;
constexpr int kEnd = kContextMenu + 9;
}  // namespace

const int ID_CLOCK_TIMER = kMainWindow;
const int ID_CHECK_UPDATES = kMainWindow + 1;
const int ID_DEFAULT_PREFERENCES = kMainWindow + 2;
const int ID_STOPWATCH = kMainWindow + 3;
const int ID_SYSMENU_BASE = kMainWindow + 4;
const int ID_SYSMENU_ABOUT = (ID_SYSMENU_BASE + 16) / 16 * 16;

const int ID_FRAME_MOVABLE = kContextMenu;
const int ID_FRAME_STANDARD = kContextMenu + 1;
const int ID_FRAME_NONE = kContextMenu + 2;
const int ID_STAY_ON_TOP = kContextMenu + 3;
const int ID_DATE_DMY = kContextMenu + 4;
const int ID_DATE_MDY = kContextMenu + 5;
const int ID_DATE_YMD = kContextMenu + 6;
const int ID_COPY_DATETIME = kContextMenu + 7;
const int ID_COPY_ISO_DATETIME = kContextMenu + 8;

namespace
{
// Identifiers the toolkit hands out later stay clear of ours.
const bool kReserved = (wxRegisterId(kEnd - 1), true);
}  // namespace
