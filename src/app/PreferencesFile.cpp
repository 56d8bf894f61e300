#include "app/PreferencesFile.h"

#include "app/PreferenceValues.h"

#include <wx/fileconf.h>

namespace
{
long ReadLong(wxFileConfig& store, const wxString& key, long fallback)
{
    long value = fallback;
    return store.Read(key, &value) ? value : fallback;
}
}  // namespace

PreferencesFile::Place PreferencesFile::Read(wxFileConfig& store, ClockSettings& settings)
{
    settings.stayOnTop = ReadLong(store, "INIT/AlwaysOnTop", settings.stayOnTop) != 0;
    settings.frameStyle =
        PreferenceValues::ClampChoice(ReadLong(store, "INIT/SmallFrame", settings.frameStyle));
    settings.dateFormat =
        PreferenceValues::ClampChoice(ReadLong(store, "INIT/DateFormat", settings.dateFormat));

    Place place;
    place.left = PreferenceValues::Coordinate(ReadLong(store, "INIT/WindowLeft", -1));
    place.top = PreferenceValues::Coordinate(ReadLong(store, "INIT/WindowTop", -1));
    place.width = PreferenceValues::Extent(place.left, ReadLong(store, "INIT/WindowRight", -1));
    place.height = PreferenceValues::Extent(place.top, ReadLong(store, "INIT/WindowBottom", -1));
    return place;
}
