#pragma once

#include "alarms/logic/TimerState.h"
#include "display/PlotPanel.h"
#include "display/TubeImageSet.h"

#include <functional>

// The timer's tube display, where its time is set: a digit typed goes in at
// the right; the wheel over a pair of tubes, or Up and Down for the pair
// chosen with Left and Right, turns that pair.
class TimerPanel : public PlotPanel
{
public:
    // changed: called after the panel changed the set time.
    TimerPanel(wxWindow* parent, TimerState& state, std::function<void()> changed);

    // Draws what is left; dark: the blink's other half at the end.
    void ShowLeft(bool dark);
    bool AcceptsFocusFromKeyboard() const override { return true; }

private:
    int PairAt(int x) const;
    void Changed(bool done);

    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    TimerState& m_state;
    std::function<void()> m_changed;
    TubeImageSet m_tubes;
    int m_pair = 1;  // the pair the arrow keys turn: minutes first
    bool m_dark = false;

    wxDECLARE_EVENT_TABLE();
};
