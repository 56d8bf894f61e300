#include "app/PreferencesFile.h"

#include <windows.h>

#include <shlobj.h>

#include <filesystem>

// The user's roaming application data, which follows a roaming profile from
// machine to machine: an INI file in a folder named after the program. No
// earlier version ran on Windows, so there is no older place to read.
PreferencesPlace PreferencesFile::Here(const wxString& appName)
{
    PreferencesPlace place;
    PWSTR roaming = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming) == S_OK)
        place.configHome = std::filesystem::path(roaming).u8string();
    CoTaskMemFree(roaming);
    if (place.configHome.empty())
        return place;
    const std::filesystem::path folder =
        std::filesystem::u8path(place.configHome) / std::filesystem::u8path(appName.utf8_string());
    place.folder = folder.u8string();
    place.file = (folder / std::filesystem::u8path(appName.utf8_string() + ".ini")).u8string();
    return place;
}
