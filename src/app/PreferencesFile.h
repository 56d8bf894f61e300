#pragma once

#include "common/logic/ClockSettings.h"
#include "app/logic/MonitorFit.h"
#include "app/logic/PreferencesPlace.h"

#include <wx/string.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class wxFileConfig;

// Where the preferences file is and what its group "INIT" holds, with the
// toolkit's base library alone. Every key is read and written here: the
// settings' own through ClockSettings, then the window's place.
class PreferencesFile
{
public:
    // The window's place as stored: -1 keeps a coordinate, a size of 0 means
    // no usable size.
    using Place = MonitorFit::Placement;

    // The place for the user's home and XDG_CONFIG_HOME as they are now.
    static PreferencesPlace Here(const wxString& appName);
    // The file a load reads: the old place while the new one does not exist
    // yet, so that preferences saved by an earlier version still count.
    static wxString ReadFrom(const PreferencesPlace& place);
    // The store on that file; null when none could be made.
    static std::unique_ptr<wxFileConfig> Open(const wxString& appName, const wxString& vendor,
                                              const wxString& path);

    // Settings whose key is absent or unreadable keep their value; every
    // value that comes back is one the window can use.
    static Place Read(wxFileConfig& store, ClockSettings& settings);
    // The settings, then the window's outer rectangle (left, top, width,
    // height), in the file's order. False at the first write that fails.
    static bool Write(wxFileConfig& store, const ClockSettings& settings, int left, int top,
                      int width, int height);

    // The group "ALARMS": one line per alarm (keys Alarm1, Alarm2, ... in
    // order) and the moment they were last checked up to (-1: never).
    static std::vector<std::string> ReadAlarms(wxFileConfig& store, time_t* checkedUpTo);
    // Replaces the group; the rest of the file stays as it is.
    static bool WriteAlarms(wxFileConfig& store, const std::vector<std::string>& lines,
                            time_t checkedUpTo);
};
