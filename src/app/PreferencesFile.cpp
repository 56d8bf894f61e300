#include "app/PreferencesFile.h"

#include "app/PreferenceValues.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <new>

namespace
{
long ReadLong(wxFileConfig& store, const wxString& key, long fallback)
{
    long value = fallback;
    return store.Read(key, &value) ? value : fallback;
}
}  // namespace

PreferencesPlace PreferencesFile::Here(const wxString& appName)
{
    wxString xdg;
    const bool set = wxGetEnv("XDG_CONFIG_HOME", &xdg);
    const std::string xdgValue = xdg.utf8_string();
    return PreferencesPlace::For(wxFileName::GetHomeDir().utf8_string(),
                                 set ? xdgValue.c_str() : nullptr, appName.utf8_string());
}

wxString PreferencesFile::ReadFrom(const PreferencesPlace& place)
{
    const wxString file = wxString::FromUTF8(place.file);
    const wxString legacy = wxString::FromUTF8(place.legacyFile);
    if (!wxFileName::Exists(file) && wxFileName::FileExists(legacy))
        return legacy;
    return file;
}

std::unique_ptr<wxFileConfig> PreferencesFile::Open(const wxString& appName,
                                                    const wxString& vendor, const wxString& path)
{
    std::unique_ptr<wxFileConfig> store(new (std::nothrow) wxFileConfig(
        appName, vendor, path, wxString(), wxCONFIG_USE_LOCAL_FILE, wxConvAuto()));
    // Whatever is saved is saved on purpose, never by the store going away.
    if (store)
        store->DisableAutoSave();
    return store;
}

PreferencesFile::Place PreferencesFile::Read(wxFileConfig& store, ClockSettings& settings)
{
    settings.stayOnTop = ReadLong(store, "INIT/AlwaysOnTop", settings.stayOnTop) != 0;
    settings.frameStyle =
        PreferenceValues::ClampChoice(ReadLong(store, "INIT/SmallFrame", settings.frameStyle));
    settings.dateFormat =
        PreferenceValues::ClampChoice(ReadLong(store, "INIT/DateFormat", settings.dateFormat));
    settings.allWorkspaces = ReadLong(store, "INIT/AllWorkspaces", settings.allWorkspaces) != 0;
    // Both asked for: on top wins, as it did before there was a choice.
    settings.keepBelow =
        ReadLong(store, "INIT/KeepBelow", settings.keepBelow) != 0 && !settings.stayOnTop;

    Place place;
    place.left = PreferenceValues::Coordinate(ReadLong(store, "INIT/WindowLeft", -1));
    place.top = PreferenceValues::Coordinate(ReadLong(store, "INIT/WindowTop", -1));
    place.width = PreferenceValues::Extent(place.left, ReadLong(store, "INIT/WindowRight", -1));
    place.height = PreferenceValues::Extent(place.top, ReadLong(store, "INIT/WindowBottom", -1));
    return place;
}
