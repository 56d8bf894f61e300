#pragma once

#include "stopwatch/StopwatchDlg.h"

// What the tests and the benchmark may reach inside the stopwatch window,
// and no more: the window keeps its members private, and names this class
// its friend.
class StopwatchDlgTestAccess
{
public:
    static StopwatchPanel* Display(const StopwatchDlg& dlg) { return dlg.m_display; }
    static const TubeImageSet& Tubes(const StopwatchDlg& dlg) { return dlg.m_tubes; }

    static wxButton* StartButton(const StopwatchDlg& dlg) { return dlg.m_btnStart; }
    static wxButton* PauseButton(const StopwatchDlg& dlg) { return dlg.m_btnPause; }
    static wxButton* ClearButton(const StopwatchDlg& dlg) { return dlg.m_btnClear; }
    static wxButton* HaltButton(const StopwatchDlg& dlg) { return dlg.m_btnHalt; }

    // The stopwatch itself, to move it on between drawings as the tick would.
    static StopwatchState& State(StopwatchDlg& dlg) { return dlg.m_state; }
    // The tick; the benchmark stops it to draw at its own pace.
    static wxTimer& Timer(StopwatchDlg& dlg) { return dlg.m_timer; }
    static void UpdateDisplay(StopwatchDlg& dlg) { dlg.UpdateDisplay(); }
};
