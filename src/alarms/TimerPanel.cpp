/*
 * Turns wheel, key and mouse input into edits of a timer state it holds by reference, and draws
 * the time left as tubes. An edit goes to the state first, and the state's answer goes to Changed,
 * which redraws and calls the owner's callback only when the edit was accepted. All drawing goes
 * through ShowLeft, which also sets the name screen readers get. Up, Down and the page keys turn
 * the pair in m_pair, while the wheel turns the pair under the pointer.
 */
#include "alarms/TimerPanel.h"

#include "alarms/logic/TimerTubes.h"
#include "common/Accessibility.h"

#include <wx/utils.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(TimerPanel, PlotPanel)
    EVT_MOUSEWHEEL(TimerPanel::OnMouseWheel)
    EVT_KEY_DOWN(TimerPanel::OnKeyDown)
    EVT_LEFT_DOWN(TimerPanel::OnLeftDown)
    EVT_SET_FOCUS(TimerPanel::OnSetFocus)
wxEND_EVENT_TABLE()

TimerPanel::TimerPanel(wxWindow* parent, TimerState& state, std::function<void()> changed)
    : PlotPanel(parent), m_state(state), m_changed(std::move(changed))
{
    ShowChangesNow(true);
}

void TimerPanel::ShowLeft(bool dark)
{
    m_dark = dark;
    // The layout below takes its width from the buffer, so a stale buffer is replaced first.
    if (!BufferIsCurrent())
        CreateBuffer();
    const TubeLayout layout = TimerTubes::Layout(BufferSize().x, m_tubes.m_digitWidth,
                                                 m_tubes.m_separatorWidth, m_tubes.m_tubeHeight);
    // Read once, so the tubes and the spoken name tell the same second.
    const long long left = m_state.SecondsLeft();
    if (DrawCells(TimerTubes::Cells(left, dark, layout),
                  [this](int glyph) -> const wxBitmap& { return m_tubes.Picture(glyph); }, 0,
                  *wxBLACK))
        Refresh(true);
    // Screen readers read what is left whenever asked, and are never made to
    // speak it every second.
    wxString name = wxString::FromUTF8(TimerState::Text(left));
    if (m_state.GetState() == TimerState::FINISHED)
        name = _("Timer finished");
    Accessibility::SetName(this, name);
}

int TimerPanel::PairAt(int x) const
{
    const int width = GetClientSize().x;
    // Thirds of the width: at 240 pixels, x 79 gives 0, 80 gives 1 and 160 gives 2. The clamp
    // covers an x outside the panel; without a width the minutes are taken.
    return width > 0 ? std::clamp(x * 3 / width, 0, 2) : 1;
}

void TimerPanel::Changed(bool done)
{
    if (!done)
        return;
    ShowLeft(false);
    if (m_changed)
        m_changed();
}

void TimerPanel::OnMouseWheel(wxMouseEvent& event)
{
    // Whole notches only: a turn smaller than the wheel's delta gives 0 and is dropped, not saved
    // up.
    const int steps = event.GetWheelRotation() / std::max(1, event.GetWheelDelta());
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || steps == 0)
        return;
    Changed(m_state.Adjust(PairAt(event.GetX()), steps));
}

void TimerPanel::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // With a modifier held the key is passed on, so button mnemonics keep working.
    if (event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    if (key >= '0' && key <= '9')
        Changed(m_state.TypeDigit(key - '0'));
    else if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
        Changed(m_state.TypeDigit(key - WXK_NUMPAD0));
    else if (key == WXK_UP || key == WXK_DOWN)
        Changed(m_state.Adjust(m_pair, key == WXK_UP ? 1 : -1));
    else if (key == WXK_PAGEUP || key == WXK_PAGEDOWN)
        Changed(m_state.Adjust(m_pair, key == WXK_PAGEUP ? 10 : -10));
    else if (key == WXK_LEFT || key == WXK_RIGHT)
        m_pair = std::clamp(m_pair + (key == WXK_LEFT ? -1 : 1), 0, 2);
    else
        event.Skip();
}

void TimerPanel::OnLeftDown(wxMouseEvent& event)
{
    m_pair = PairAt(event.GetX());
    SetFocus();
    event.Skip();
}

void TimerPanel::OnSetFocus(wxFocusEvent& event)
{
    // Redraws with the last dark value, so gaining focus does not disturb the blink.
    ShowLeft(m_dark);
    event.Skip();
}
