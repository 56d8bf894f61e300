/*
 * Translates between the preferences file and the program's settings, window place and alarms. The
 * caller picks the path with ReadFrom, opens a store on it and hands that store to the read and
 * write methods. Their keys are relative to the store's current path, so the same code serves each
 * clock: at "/Clock2" the left edge is "/Clock2/INIT/WindowLeft". Writing changes the store in
 * memory only; saving it is up to the caller.
 */
#include "app/PreferencesFile.h"

#include "common/logic/PreferenceValues.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <new>
#include <optional>

namespace
{
long ReadLong(wxFileConfig& store, const wxString& key, long fallback)
{
    long value = fallback;
    return store.Read(key, &value) ? value : fallback;
}
}  // namespace

wxString PreferencesFile::ReadFrom(const PreferencesPlace& place)
{
    const wxString file = wxString::FromUTF8(place.file);
    const wxString legacy = wxString::FromUTF8(place.legacyFile);
    // Anything at the new path, even a folder, rules the old file out. With neither there the new
    // path is returned, and the store simply starts empty.
    if (!wxFileName::Exists(file) && wxFileName::FileExists(legacy))
        return legacy;
    return file;
}

std::unique_ptr<wxFileConfig> PreferencesFile::Open(const wxString& appName,
                                                    const wxString& vendor, const wxString& path)
{
    // The nothrow form gives null when memory runs out, which is why the store is tested before
    // use.
    std::unique_ptr<wxFileConfig> store(new (std::nothrow) wxFileConfig(
        appName, vendor, path, wxString(), wxCONFIG_USE_LOCAL_FILE, wxConvAuto()));
    // Whatever is saved is saved on purpose, never by the store going away.
    if (store)
        store->DisableAutoSave();
    return store;
}

PreferencesFile::Place PreferencesFile::Read(wxFileConfig& store, ClockSettings& settings)
{
    // An empty optional sets a missing key apart from a stored 0.
    settings.Read([&store](const char* key) -> std::optional<long> {
        long value = 0;
        if (store.Read(key, &value))
            return value;
        return std::nullopt;
    });
    settings.ReadTexts([&store](const char* key) -> std::optional<std::string> {
        wxString value;
        if (store.Read(key, &value))
            return value.utf8_string();
        return std::nullopt;
    });

    Place place;
    place.left = PreferenceValues::Coordinate(ReadLong(store, "INIT/WindowLeft", -1));
    place.top = PreferenceValues::Coordinate(ReadLong(store, "INIT/WindowTop", -1));
    // The file holds edges, not sizes, so left and top must be read first: a window at 100 that is
    // 300 wide is stored with WindowRight 400.
    place.width = PreferenceValues::Extent(place.left, ReadLong(store, "INIT/WindowRight", -1));
    place.height = PreferenceValues::Extent(place.top, ReadLong(store, "INIT/WindowBottom", -1));
    return place;
}

bool PreferencesFile::Write(wxFileConfig& store, const ClockSettings& settings, int left, int top,
                            int width, int height)
{
    const auto write = [&store](const char* key, long value) { return store.Write(key, value); };
    // Each && stops at the first failure, which leaves the store partly changed; a caller that
    // gets false should drop it unsaved.
    return settings.Write(write,
                          [&] {
                              return write("INIT/WindowLeft", left) &&
                                     write("INIT/WindowTop", top) &&
                                     write("INIT/WindowRight", left + width) &&
                                     write("INIT/WindowBottom", top + height);
                          }) &&
           settings.WriteTexts([&store](const char* key, const std::string& value) {
               // An empty text is no key at all: a clock without a zone or
               // a name saves the same file as before there were any.
               if (value.empty())
               {
                   // The false keeps the group even if this was its last entry. The result is
                   // ignored because a key that was never there is no failure.
                   store.DeleteEntry(key, false);
                   return true;
               }
               return store.Write(key, wxString::FromUTF8(value));
           });
}

std::vector<std::string> PreferencesFile::ReadAlarms(wxFileConfig& store, time_t* checkedUpTo)
{
    std::vector<std::string> lines;
    wxString line;
    // Numbered from 1 without gaps; a gap ends the list, as it was written.
    for (int i = 1; store.Read(wxString::Format("ALARMS/Alarm%d", i), &line); ++i)
        lines.push_back(line.utf8_string());
    long checked = -1;
    *checkedUpTo = store.Read("ALARMS/CheckedUpTo", &checked) ? static_cast<time_t>(checked) : -1;
    return lines;
}

bool PreferencesFile::WriteAlarms(wxFileConfig& store, const std::vector<std::string>& lines,
                                  time_t checkedUpTo)
{
    // Old lines go first, since reading runs on to the first missing number: with five alarms
    // stored and three written over them, Alarm4 and Alarm5 would come back.
    store.DeleteGroup("ALARMS");
    for (size_t i = 0; i < lines.size(); ++i)
        if (!store.Write(wxString::Format("ALARMS/Alarm%zu", i + 1), wxString::FromUTF8(lines[i])))
            return false;
    // Written even when there are no alarms, so the moment of the last check outlives an emptied
    // list.
    return store.Write("ALARMS/CheckedUpTo", static_cast<long>(checkedUpTo));
}
