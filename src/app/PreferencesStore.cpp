#include "app/PreferencesStore.h"

#include "common/logic/ProgramIdentity.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <memory>
#include <set>

namespace
{
wxString ProgramName()
{
    return wxString::FromUTF8(ProgramIdentity::Name());
}

// The names in a folder; empty when it cannot be read.
std::set<wxString> Entries(const wxString& dir)
{
    std::set<wxString> names;
    wxDir folder;
    if (!wxDir::Exists(dir) || !folder.Open(dir))
        return names;
    wxString name;
    for (bool more = folder.GetFirst(&name); more; more = folder.GetNext(&name))
        names.insert(name);
    return names;
}

// The file is written through a temporary one beside it, named after it
// without the extension, which is left behind when it cannot be put in the
// real one's place.
void RemoveTemporaryFiles(const wxFileName& file, const std::set<wxString>& before)
{
    const wxString prefix = file.GetName();
    for (const wxString& name : Entries(file.GetPath()))
        if (name != file.GetFullName() && name.StartsWith(prefix) && !before.count(name))
            wxRemoveFile(wxFileName(file.GetPath(), name).GetFullPath());
}

// Makes a missing folder, one level only; false when it still is not there.
bool MakeFolder(const wxString& dir, int permissions, bool* created)
{
    *created = !wxFileName::DirExists(dir) && wxFileName::Mkdir(dir, permissions, 0);
    return wxFileName::DirExists(dir);
}

// The group of the clock at `index`: the file's root for the first.
wxString GroupOf(int index)
{
    return index == 0 ? wxString("/") : wxString::Format("/Clock%d", index + 1);
}

std::unique_ptr<wxFileConfig> OpenStore(const PreferencesPlace& place)
{
    return PreferencesFile::Open(ProgramName(), wxString::FromUTF8(ProgramIdentity::Vendor()),
                                 PreferencesFile::ReadFrom(place));
}
}  // namespace

PreferencesFile::Place PreferencesStore::Load(ClockSettings& settings)
{
    return Load(settings, 0);
}

PreferencesFile::Place PreferencesStore::Load(ClockSettings& settings, int index)
{
    // A damaged file must never stop the clock or pop up a box at start-up.
    wxLogNull quiet;
    const std::unique_ptr<wxFileConfig> store =
        OpenStore(PreferencesFile::Here(ProgramName()));
    if (!store)
        return {};
    store->SetPath(GroupOf(index));
    return PreferencesFile::Read(*store, settings);
}

int PreferencesStore::Clocks()
{
    wxLogNull quiet;
    const std::unique_ptr<wxFileConfig> store =
        OpenStore(PreferencesFile::Here(ProgramName()));
    int clocks = 1;
    while (store && store->HasGroup(GroupOf(clocks)))
        ++clocks;
    return clocks;
}

PreferencesStore::SaveResult PreferencesStore::Save(const ClockSettings& settings,
                                                    const wxRect& frameRect)
{
    return Save(std::vector<Clock>{{settings, frameRect}}, true);
}

PreferencesStore::SaveResult PreferencesStore::Save(const std::vector<Clock>& clocks,
                                                    bool keepOthers)
{
    return SaveWith([&](wxFileConfig& store) {
        for (size_t i = 0; i < clocks.size(); ++i)
        {
            store.SetPath(GroupOf(static_cast<int>(i)));
            const wxRect& rect = clocks[i].frameRect;
            if (!PreferencesFile::Write(store, clocks[i].settings, rect.x, rect.y, rect.width,
                                        rect.height))
                return false;
        }
        store.SetPath("/");
        for (int i = static_cast<int>(clocks.size()); !keepOthers && store.HasGroup(GroupOf(i));
             ++i)
            store.DeleteGroup(GroupOf(i));
        return true;
    });
}

std::vector<std::string> PreferencesStore::LoadAlarms(time_t* checkedUpTo)
{
    wxLogNull quiet;
    *checkedUpTo = -1;
    const std::unique_ptr<wxFileConfig> store = OpenStore(PreferencesFile::Here(ProgramName()));
    if (!store)
        return {};
    return PreferencesFile::ReadAlarms(*store, checkedUpTo);
}

PreferencesStore::SaveResult PreferencesStore::SaveAlarms(const std::vector<std::string>& lines,
                                                          time_t checkedUpTo)
{
    return SaveWith([&](wxFileConfig& store) {
        return PreferencesFile::WriteAlarms(store, lines, checkedUpTo);
    });
}

PreferencesStore::SaveResult PreferencesStore::SaveWith(const std::function<bool(wxFileConfig&)>& write)
{
    // Failures are reported once, by the caller's notification, not also by
    // the store's own log messages.
    wxLogNull quiet;
    // Saving after an earlier version's file was loaded starts from that
    // file, which stays as it is: the new one is written in the new place.
    const PreferencesPlace place = PreferencesFile::Here(ProgramName());
    const std::unique_ptr<wxFileConfig> store = OpenStore(place);
    if (!store)
        return E4;

    const wxFileName file(wxString::FromUTF8(place.file));
    if (!file.IsOk())
        return E3;
    // The configuration folder itself may be missing in a fresh home; the
    // XDG rules ask for it to be private.
    const wxString configHome = wxString::FromUTF8(place.configHome);
    const wxString dir = file.GetPath();
    bool madeConfigHome = false;
    bool madeDir = false;
    const auto removeMadeFolders = [&] {
        if (madeDir)
            wxFileName::Rmdir(dir);
        if (madeConfigHome)
            wxFileName::Rmdir(configHome);
    };
    if (!MakeFolder(configHome, 0700, &madeConfigHome) || !MakeFolder(dir, 0777, &madeDir))
    {
        removeMadeFolders();
        return E2;
    }
    // A failed save leaves the folders as it found them.
    const std::set<wxString> before = Entries(dir);
    const auto failed = [&] {
        RemoveTemporaryFiles(file, before);
        removeMadeFolders();
        return E1;
    };

    if (!write(*store))
        return failed();
    // Unlike a flush, this writes to the new place whichever file was read.
    bool written = false;
    {
        wxTempFileOutputStream out(file.GetFullPath());
        written = out.IsOk() && store->Save(out) && out.Commit();
    }
    return written ? SAVED : failed();
}
