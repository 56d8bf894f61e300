#pragma once

#include "common/logic/ClockSettings.h"
#include "app/PreferencesFile.h"

#include <wx/gdicmn.h>

// The per-user preferences file: clock settings and the window's outer
// geometry, group "INIT". Each operation opens the file afresh.
class PreferencesStore
{
public:
    enum SaveResult
    {
        SAVED,
        E1,  // writing or flushing failed
        E2,  // the data folder could not be created
        E3,  // no valid file name
        E4   // no store
    };

    // Keeps every value whose key is absent or unreadable; reports nothing.
    // The window's saved place comes back as stored, for the window to take.
    static PreferencesFile::Place Load(ClockSettings& settings);
    static SaveResult Save(const ClockSettings& settings, const wxRect& frameRect);
};
