#pragma once

#include "app/ModalDialogs.h"
#include "app/PreferencesStore.h"
#include "common/logic/ClockState.h"
#include "common/logic/ZoneFallback.h"
#include "common/logic/ZoneTime.h"
#include "app/MonitorWatch.h"
#include "app/Notifier.h"
#include "common/ClockCommands.h"
#include "display/TubeImageSet.h"
#include "display/logic/ClockFaceTubes.h"

#include <wx/datetime.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

class CheckUpdates;
class ClockHost;
class GlimPanel;
class GlimTaskBarIcon;
class SeeThrough;
class WindowPlace;

// The clock window: its whole client area is the clock panel. It owns the
// clock's settings, carries out the commands of every menu, applies what
// changed to the window and draws the face once a second.
class MainFrame : public wxFrame, public ClockCommands
{
public:
    // One of the program's clocks, held by `host` with the others: the
    // clock at `index` in the preferences file, or a new one beside `copyOf`
    // with a copy of its settings.
    MainFrame(ClockHost& host, int index, MainFrame* copyOf = nullptr);
    ~MainFrame() override;

    // A clock saved to let clicks through, with no menu outside it to turn
    // that off, takes clicks and says so; true when it did.
    bool HoldBackClickThrough();

    bool Show(bool show = true) override;

    // The host's tick: draws the face when `now` is another second than the
    // one shown; true then.
    bool Tick(const wxDateTime& now);
    // What Save Preferences writes for this clock.
    PreferencesStore::Clock Saved() const;
    // The clock's name, or its zone, or nothing.
    wxString Label() const;
    bool Chimes() const;

    // The commands, as the command table calls them.
    wxWindow* Window() override;
    const ClockSettings& Settings() const override;
    void Pick(ClockSettings::Item item) override;
    bool Offers(ClockSettings::Item item, bool ownMenu) const override;
    bool Blends() const override;
    void ChooseZone() override;
    void ToggleStartAtLogin() override;
    bool StartsAtLogin() const override;
    void Save() override;
    void Reload() override;
    void Reset() override;
    void CopyLocal() override;
    void CopyIso() override;
    void OpenStopwatch() override;
    void OpenTimer() override;
    void OpenAlarms() override;
    void NewClock() override;
    void CloseClock() override;
    void About() override;
    void LookForUpdate() override;
    bool CanLookForUpdate() const override;
    void Exit() override;

private:
    // The tests' one way in (tests/inproc/MainFrameTestAccess.h): they draw
    // moments, point the update check at a server of their own and read what
    // the window applied.
    friend class MainFrameTestAccess;

    bool CreateControls();
    void DrawClockFace(const wxDateTime& now);

    // The clock's settings from the file; the window's place is restored.
    ClockSettings LoadPreferences();

    // A moment as this clock shows it, in its zone.
    ZoneTime ClockTime(const wxDateTime& moment);
    // The clock's zone and name put in force: the zone it can show, the
    // window's title and the tray's tooltip.
    void ApplyZoneAndName();
    // Puts these changes of the settings in force on the window; true when
    // its frame style changed.
    bool Apply(unsigned changes);
    void ApplyFrameStyle(FrameStyle frameStyle);
    void FitHeightToRows();
    // Whether a menu outside the clock can turn click-through off again.
    bool ClickThroughWayBack() const;
    void CheckForUpdate(CheckUpdates& check);
    void OfferUpdate(const wxString& latest);
    wxSize Decorations() const;
    void KeepInSight();
    void TellTime(const wxDateTime& now);

    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnSystemMenuAbout(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnShow(wxShowEvent& event);
    void OnRedraw(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDisplayChanged(wxDisplayChangedEvent& event);

    // The clock's settings, and what changed in them since the last redraw.
    ClockState m_state;
    // A window of the window manager, or a layer surface.
    std::unique_ptr<WindowPlace> m_place;
    GlimPanel* m_panel;
    TubeImageSet m_tubes;
    time_t m_shownSecond;  // the second the face shows, since the epoch
    time_t m_spokenMinute;  // the minute told to screen readers, since the epoch
    Notifier m_notifier;
    ModalDialogs m_modalDialogs;
    wxString m_versionFile;  // where the update check looks
    CheckUpdates* m_updateCheck;  // the check under way, if any
    bool m_closeAfterCheck;
    bool m_fitRows;  // the next redraw fits the height, as after a style change

    // Centring after a reset waits for the frame the window gets back.
    enum Centring
    {
        CENTRE_NONE,
        CENTRE_ON_RESTYLE,
        CENTRE_ON_NEW_FRAME
    };
    Centring m_centre;
    wxSize m_centredFrame;

    MonitorWatch m_monitorWatch;
    std::unique_ptr<SeeThrough> m_seeThrough;

    ClockHost& m_host;
    int m_index;  // in the preferences file
    ZoneFallback m_zoneFallback;
    std::string m_shownZone;  // the zone the face shows; empty: the system's

    wxDECLARE_EVENT_TABLE();
};
