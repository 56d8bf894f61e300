#pragma once

#include "display/TubeImageSet.h"
#include "stopwatch/logic/StopwatchState.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class StopwatchPanel;
class wxButton;

// Allocated at start-up, in this order, in the unit whose event table binds
// them: a table built during static initialisation must not read another
// unit's identifiers, which may not be set yet.
extern const int ID_SW_START;
extern const int ID_SW_HALT;
extern const int ID_SW_CLEAR;
extern const int ID_SW_PAUSE;
extern const int ID_SW_TIMER;

// A small modal stopwatch with lap times, shown in numeral tubes. It forwards
// button presses and ticks to StopwatchState and draws what it reads.
class StopwatchDlg : public wxDialog
{
public:
    // now: the clock the stopwatch runs on; tests pass their own.
    StopwatchDlg(wxWindow* parent, const wxString& title,
                 StopwatchState::Now now = StopwatchState::Clock::now);
    ~StopwatchDlg() override;

private:
    // The tests' one way in (tests/inproc/StopwatchDlgTestAccess.h): they
    // move the stopwatch on a clock of their own and read what it shows.
    friend class StopwatchDlgTestAccess;

    // Draws the current reading into the display and refreshes it.
    void UpdateDisplay();
    wxButton* AddButton(wxSizer* column, int id, const wxString& label, const wxString& tip);
    // Redraws when a press asks for it; starts or stops the tick to match.
    void Apply(bool redraw);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnHalt(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnRightDown(wxMouseEvent& event);

    wxButton* m_btnStart;
    wxButton* m_btnPause;
    wxButton* m_btnClear;
    wxButton* m_btnHalt;
    StopwatchPanel* m_display;
    TubeImageSet m_tubes;
    StopwatchState m_state;
    wxTimer m_timer;

    wxDECLARE_EVENT_TABLE();
};
