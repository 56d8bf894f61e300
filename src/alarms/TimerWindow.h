#pragma once

#include "alarms/logic/TimerState.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

class TimerPanel;
class wxButton;

// The countdown window: the time left in tubes, presets, Start, Pause and
// Reset. Closing it only hides it; the count lives in the state it is
// given, which goes on without it. It redraws on a timer of its own only
// while shown and counting or ringing.
class TimerWindow : public wxDialog
{
public:
    // changed: called after a press changed the state, so the owner can
    // silence a timer that rang or tell the tray.
    TimerWindow(wxWindow* parent, TimerState& state, std::function<void()> changed);
    ~TimerWindow() override;

    // Shows the state as it is now, and ticks while it moves.
    void Follow();
    bool Show(bool show = true) override;

private:
    void AddPreset(wxSizer* row, int minutes, const wxString& label);
    void Pressed(bool changed);

    void OnPreset(wxCommandEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnTick(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    TimerState& m_state;
    std::function<void()> m_changed;
    TimerPanel* m_display;
    wxButton* m_start;
    wxButton* m_pause;
    wxButton* m_reset;
    wxTimer m_tick;
    int m_blink = 0;

    wxDECLARE_EVENT_TABLE();
};
