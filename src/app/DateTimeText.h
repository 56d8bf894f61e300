#pragma once

#include "common/logic/ZoneTime.h"

#include <wx/datetime.h>
#include <wx/string.h>

// The two clipboard forms of a moment, the same from every menu: the user's
// locale's "%c", and ISO 8601 local time to the second. Local time is in
// the zone the clock's face last looked at, so a copy reads as the face.
wxString FormatLocalDateTime(const wxDateTime& moment);
wxString FormatIsoDateTime(const wxDateTime& moment);
// The same for a clock's own zone, as the clock shows the moment.
wxString FormatLocalDateTime(const ZoneTime& moment);
wxString FormatIsoDateTime(const ZoneTime& moment);

// The moment as a screen reader says it: the time to the minute and the
// date written out, in the user's language and locale; on a 12-hour clock in
// the locale's 12-hour form, where it has one.
wxString FormatSpokenDateTime(const ZoneTime& moment, bool twelveHour = false);
