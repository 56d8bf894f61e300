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

    // Several clocks: the first in the keys of one clock, so that an earlier
    // version still reads it, each other one after it in a group of its own
    // ("Clock2", "Clock3"...) with the same keys.
    struct Clock
    {
        ClockSettings settings;
        wxRect frameRect;
    };
    // How many clocks the file holds; 1 when there is none.
    static int Clocks();
    // The clock at `index` (0 the first); as Load.
    static PreferencesFile::Place Load(ClockSettings& settings, int index);
    // Every clock, in order; the groups of clocks no longer open go, unless
    // kept (a single clock's save leaves the others' groups as they are).
    static SaveResult Save(const std::vector<Clock>& clocks, bool keepOthers = false);
    // The alarms' group alone, read and written apart from the settings:
    // alarms are kept as soon as they are set, whether or not the settings
    // are saved.
    static std::vector<std::string> LoadAlarms(time_t* checkedUpTo);
    static SaveResult SaveAlarms(const std::vector<std::string>& lines, time_t checkedUpTo);
private:
    // Opens the file, lets `write` change the store and saves it whole.
    static SaveResult SaveWith(const std::function<bool(wxFileConfig&)>& write);
};
