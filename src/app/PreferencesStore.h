#pragma once

#include "common/logic/ClockSettings.h"
#include "app/PreferencesFile.h"

#include <wx/gdicmn.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class wxFileConfig;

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

    // The alarms' group alone, read and written apart from the settings:
    // alarms are kept as soon as they are set, whether or not the settings
    // are saved.
    static std::vector<std::string> LoadAlarms(time_t* checkedUpTo);
    static SaveResult SaveAlarms(const std::vector<std::string>& lines, time_t checkedUpTo);
private:
    // Opens the file, lets `write` change the store and saves it whole.
    static SaveResult SaveWith(const std::function<bool(wxFileConfig&)>& write);
};
