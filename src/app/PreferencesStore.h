#pragma once

#include "app/logic/ClockSettings.h"

#include <wx/gdicmn.h>

class wxTopLevelWindow;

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
    static void Load(ClockSettings& settings, wxTopLevelWindow* frame);
    static SaveResult Save(const ClockSettings& settings, const wxRect& frameRect);
};
