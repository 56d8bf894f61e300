#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// The two clipboard forms of a moment, the same from every menu: the user's
// locale's "%c", and ISO 8601 local time to the second.
wxString FormatLocalDateTime(const wxDateTime& moment);
wxString FormatIsoDateTime(const wxDateTime& moment);
