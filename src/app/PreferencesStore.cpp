#include "app/PreferencesStore.h"

#include "app/FrameChrome.h"
#include "app/MainApp.h"
#include "app/PreferenceValues.h"
#include "app/WindowChrome.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <memory>
#include <new>

namespace
{
const long kStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_SUBDIR;

std::unique_ptr<wxFileConfig> OpenStore()
{
    const MainApp& app = wxGetApp();
    return std::unique_ptr<wxFileConfig>(new (std::nothrow) wxFileConfig(
        app.m_name, app.m_vendor, wxString(), wxString(), kStyle, wxConvAuto()));
}

long ReadLong(wxFileConfig& store, const wxString& key, long fallback)
{
    long value = fallback;
    return store.Read(key, &value) ? value : fallback;
}
}  // namespace

void PreferencesStore::Load(ClockSettings& settings, wxTopLevelWindow* frame)
{
    // A damaged file must never stop the clock or pop up a box at start-up.
    wxLogNull quiet;
    const std::unique_ptr<wxFileConfig> store = OpenStore();
    if (!store)
        return;

    settings.stayOnTop = ReadLong(*store, "INIT/AlwaysOnTop", settings.stayOnTop) != 0;
    settings.frameStyle =
        PreferenceValues::ClampChoice(ReadLong(*store, "INIT/SmallFrame", settings.frameStyle));
    settings.dateFormat =
        PreferenceValues::ClampChoice(ReadLong(*store, "INIT/DateFormat", settings.dateFormat));

    const int left = PreferenceValues::Coordinate(ReadLong(*store, "INIT/WindowLeft", -1));
    const int top = PreferenceValues::Coordinate(ReadLong(*store, "INIT/WindowTop", -1));
    frame->Move(left, top, wxSIZE_USE_EXISTING);
    // A window manager may ignore the position of a window not yet shown.
    if (!frame->IsShown())
        WindowChrome::MoveWhenMapped(frame, left, top);

    const int width = PreferenceValues::Extent(left, ReadLong(*store, "INIT/WindowRight", -1));
    const int height = PreferenceValues::Extent(top, ReadLong(*store, "INIT/WindowBottom", -1));
    // Measured against the frame the loaded style will wear, which may not
    // be the one the window wears now.
    if (width > 0 && height > 0)
        WindowChrome::SetOuterSize(frame, width, height,
                                   FrameChrome::For(settings.frameStyle).managerFrame);
}

PreferencesStore::SaveResult PreferencesStore::Save(const ClockSettings& settings,
                                                    const wxRect& frameRect)
{
    // Failures are reported once, by the caller's notification, not also by
    // the store's own log messages.
    wxLogNull quiet;
    const std::unique_ptr<wxFileConfig> store = OpenStore();
    if (!store)
        return E4;

    const wxFileName file = wxFileConfig::GetLocalFile(wxGetApp().m_name, kStyle);
    if (!file.IsOk())
        return E3;
    const wxString dir = file.GetPath();
    if (!wxFileName::DirExists(dir))
        wxFileName::Mkdir(dir, 0777, 0);
    if (!wxFileName::DirExists(dir))
        return E2;

    if (!store->Write("INIT/AlwaysOnTop", settings.stayOnTop))
        return E1;
    store->Write("INIT/SmallFrame", settings.frameStyle);
    store->Write("INIT/DateFormat", settings.dateFormat);
    store->Write("INIT/WindowLeft", frameRect.x);
    store->Write("INIT/WindowTop", frameRect.y);
    store->Write("INIT/WindowRight", frameRect.x + frameRect.width);
    store->Write("INIT/WindowBottom", frameRect.y + frameRect.height);
    // A flush that writes nothing is a failed save, not a success.
    if (!store->Flush(false))
    {
        store->DisableAutoSave();  // nor a second attempt from the destructor
        return E1;
    }
    return SAVED;
}
