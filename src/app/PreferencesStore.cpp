#include "app/PreferencesStore.h"

#include "app/FrameChrome.h"
#include "app/MainApp.h"
#include "app/MonitorWatch.h"
#include "app/PreferencesFile.h"
#include "app/WindowChrome.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/wfstream.h>

#include <memory>
#include <set>

namespace
{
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

std::unique_ptr<wxFileConfig> OpenStore(const PreferencesPlace& place)
{
    const MainApp& app = wxGetApp();
    return PreferencesFile::Open(app.m_name, app.m_vendor, PreferencesFile::ReadFrom(place));
}

// A place saved while another monitor was attached, or before a change of
// resolution, may lie where no monitor is now: the window comes back into
// sight. Sizes are outer sizes, as saved, so frames reported late or not at
// all do not matter. What needs no change is kept as it was, -1 included.
PreferencesFile::Place InSight(PreferencesFile::Place place, wxTopLevelWindow* frame)
{
    if (place.left == -1 && place.top == -1)
        return place;  // where the window manager puts it
    const wxRect current = WindowChrome::OuterRect(frame);
    const bool sized = place.width > 0 && place.height > 0;
    const MonitorFit::Rect saved{place.left != -1 ? place.left : current.x,
                                 place.top != -1 ? place.top : current.y,
                                 sized ? place.width : current.width,
                                 sized ? place.height : current.height};
    const MonitorFit::Rect fit = MonitorFit::Place(saved, MonitorWatch::Monitors());
    if (fit.x != saved.x)
        place.left = fit.x;
    if (fit.y != saved.y)
        place.top = fit.y;
    if (fit.width != saved.width || fit.height != saved.height)
    {
        place.width = fit.width;
        place.height = fit.height;
    }
    return place;
}
}  // namespace

void PreferencesStore::Load(ClockSettings& settings, wxTopLevelWindow* frame)
{
    // A damaged file must never stop the clock or pop up a box at start-up.
    wxLogNull quiet;
    const std::unique_ptr<wxFileConfig> store =
        OpenStore(PreferencesFile::Here(wxGetApp().m_name));
    if (!store)
        return;
    const PreferencesFile::Place place = InSight(PreferencesFile::Read(*store, settings), frame);

    frame->Move(place.left, place.top, wxSIZE_USE_EXISTING);
    // A window manager may ignore the position of a window not yet shown.
    if (!frame->IsShown())
        WindowChrome::MoveWhenMapped(frame, place.left, place.top);
    // Measured against the frame the loaded style will wear, which may not
    // be the one the window wears now.
    if (place.width > 0 && place.height > 0)
        WindowChrome::SetOuterSize(frame, place.width, place.height,
                                   FrameChrome::For(settings.frameStyle).managerFrame);
}

PreferencesStore::SaveResult PreferencesStore::Save(const ClockSettings& settings,
                                                    const wxRect& frameRect)
{
    // Failures are reported once, by the caller's notification, not also by
    // the store's own log messages.
    wxLogNull quiet;
    // Saving after an earlier version's file was loaded starts from that
    // file, which stays as it is: the new one is written in the new place.
    const PreferencesPlace place = PreferencesFile::Here(wxGetApp().m_name);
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

    if (!store->Write("INIT/AlwaysOnTop", settings.stayOnTop))
        return failed();
    store->Write("INIT/SmallFrame", settings.frameStyle);
    store->Write("INIT/DateFormat", settings.dateFormat);
    store->Write("INIT/WindowLeft", frameRect.x);
    store->Write("INIT/WindowTop", frameRect.y);
    store->Write("INIT/WindowRight", frameRect.x + frameRect.width);
    store->Write("INIT/WindowBottom", frameRect.y + frameRect.height);
    store->Write("INIT/AllWorkspaces", settings.allWorkspaces);
    store->Write("INIT/KeepBelow", settings.keepBelow);
    // Unlike a flush, this writes to the new place whichever file was read.
    bool written = false;
    {
        wxTempFileOutputStream out(file.GetFullPath());
        written = out.IsOk() && store->Save(out) && out.Commit();
    }
    return written ? SAVED : failed();
}
