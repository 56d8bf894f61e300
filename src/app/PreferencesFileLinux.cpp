/*
 * Works out the preferences place from the home folder and the environment, asking for both at
 * every call.
 */
#include "app/PreferencesFile.h"

#include <wx/filename.h>
#include <wx/utils.h>

// The XDG configuration folder.
PreferencesPlace PreferencesFile::Here(const wxString& appName)
{
    wxString xdg;
    const bool set = wxGetEnv("XDG_CONFIG_HOME", &xdg);
    // Held in a variable because the pointer passed below points into it; null means the variable
    // is not set at all, as distinct from set but empty.
    const std::string xdgValue = xdg.utf8_string();
    return PreferencesPlace::For(wxFileName::GetHomeDir().utf8_string(),
                                 set ? xdgValue.c_str() : nullptr, appName.utf8_string());
}
