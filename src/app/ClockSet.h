#pragma once

#include "app/ClockHost.h"
#include "app/Notifier.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

// The program's clocks: one or more clock windows, each with its own
// settings, face and place, and what they share: one tray icon, whose menu
// acts on the clock used last, one tick that draws every face whose second
// changed, and the zone rules. The toolkit owns the windows; this keeps track
// of them from their making to their closing.
class ClockSet : public wxEvtHandler, public ClockHost
{
public:
    ClockSet();
    ~ClockSet() override;

    // Makes the clocks the preferences file holds (one at least), not yet
    // shown, and the tray icon; returns the first clock.
    MainFrame* Open();
    // Shows every clock; the tick runs from the first shown.
    void Show();

    void NewClock(MainFrame& from) override;
    void CloseAll() override;
    PreferencesStore::SaveResult SaveAll() override;
    void Used(MainFrame& clock) override;
    void Closed(MainFrame& clock) override;
    GlimTaskBarIcon* Tray() override;
    ZoneDatabase& Zones() override;
    AlarmCenter* Alarms() override;
    void ChimeChanged() override;
    void AlarmsChanged() override;
    wxDateTime Now() const override;

    // The milliseconds to the tick just after the next second, when the
    // tick has drifted away from it; 0 while it has not.
    static int Realign(const wxDateTime& now);

private:
    // The tests' one way in (tests/inproc/ClockSetTestAccess.h): they set
    // the time the faces show and fire the tick themselves.
    friend class ClockSetTestAccess;

    void LoadAlarms();
    void TickAlarms(const wxDateTime& now);
    void Keep(MainFrame* clock);
    void OnClockShown(wxShowEvent& event);
    void InstallTray();
    // The tray serves the clock used last and names every clock.
    void ServeTray();
    // The tray's menu acts on the clock at `index` from now on.
    void Choose(int index);
    void OnTimer(wxTimerEvent& event);

    std::vector<MainFrame*> m_clocks;  // in the file's order
    MainFrame* m_used;
    GlimTaskBarIcon* m_tray;
    std::unique_ptr<ZoneDatabase> m_zones;  // made when a zone is first needed
    wxTimer m_timer;
    std::function<wxDateTime()> m_timeSource;  // the tests' stand-in; empty: the system clock
    // The tray's warning; its fallback popup is a window, which goes with
    // the last clock so the program can end.
    std::unique_ptr<Notifier> m_notifier;
    // After the notifier, which its notices use: it goes first.
    std::unique_ptr<AlarmCenter> m_alarms;

    wxDECLARE_EVENT_TABLE();
};
