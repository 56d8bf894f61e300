/*
 * Builds the countdown dialog and keeps its buttons, display and redraw timer in step with a timer
 * state owned elsewhere. A button's handler calls the state and hands the result to Pressed, which
 * on a change runs Follow and then the owner's callback. Follow derives everything shown from the
 * state, so it must also run after a change made outside this window. Closing or Escape hides the
 * window, and by way of Show and Follow that stops the redraw timer but not the count.
 */
#include "alarms/TimerWindow.h"

#include "alarms/TimerPanel.h"
#include "common/Resources.h"
#include "common/WindowIcons.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
const int kTickMs = 250;
// Minutes of the preset buttons, in their order.
const int kPresets[] = {1, 3, 5, 10, 25};
}  // namespace

// Allocated in this order, in the unit whose event table binds them.
const int ID_TIMER_PRESET_FIRST = wxNewId();
// Takes one id for each preset after the first, so five presets span FIRST to FIRST + 4. The range
// in the event table and the index arithmetic in OnPreset need these ids to be consecutive.
const int ID_TIMER_PRESET_LAST = [] {
    int id = ID_TIMER_PRESET_FIRST;
    for (size_t i = 1; i < sizeof kPresets / sizeof *kPresets; ++i)
        id = wxNewId();
    return id;
}();
const int ID_TIMER_START = wxNewId();
const int ID_TIMER_PAUSE = wxNewId();
const int ID_TIMER_RESET = wxNewId();
const int ID_TIMER_TICK = wxNewId();

wxBEGIN_EVENT_TABLE(TimerWindow, wxDialog)
    EVT_COMMAND_RANGE(ID_TIMER_PRESET_FIRST, ID_TIMER_PRESET_LAST, wxEVT_BUTTON, TimerWindow::OnPreset)
    EVT_BUTTON(ID_TIMER_START, TimerWindow::OnStart)
    EVT_BUTTON(ID_TIMER_PAUSE, TimerWindow::OnPause)
    EVT_BUTTON(ID_TIMER_RESET, TimerWindow::OnReset)
    EVT_TIMER(ID_TIMER_TICK, TimerWindow::OnTick)
    EVT_CLOSE(TimerWindow::OnClose)
    EVT_CHAR_HOOK(TimerWindow::OnCharHook)
wxEND_EVENT_TABLE()

TimerWindow::TimerWindow(wxWindow* parent, TimerState& state, std::function<void()> changed)
    : wxDialog(parent, wxID_ANY, _("Timer"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "timer"),
      m_state(state),
      m_changed(std::move(changed))
{
    m_tick.SetOwner(this, ID_TIMER_TICK);
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    // The panel calls back only after an accepted edit and has redrawn itself by then, so true is
    // passed; Pressed still has the buttons to update.
    m_display = new TimerPanel(this, m_state, [this] { Pressed(true); });
    m_display->SetMinSize(wxSize(240, 56));
    m_display->SetToolTip(_("Type the time, or turn a pair of tubes with the wheel or the arrow keys"));
    main->Add(m_display, 1, wxEXPAND | wxALL, 4);

    wxBoxSizer* presets = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: preset buttons, in minutes; each needs its own mnemonic.
    AddPreset(presets, 1, _("&1 min"));
    AddPreset(presets, 3, _("&3 min"));
    AddPreset(presets, 5, _("&5 min"));
    AddPreset(presets, 10, _("1&0 min"));
    AddPreset(presets, 25, _("2&5 min"));
    main->Add(presets, 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT, 4);

    wxBoxSizer* controls = new wxBoxSizer(wxHORIZONTAL);
    m_start = new wxButton(this, ID_TIMER_START, _("&Start"));
    m_pause = new wxButton(this, ID_TIMER_PAUSE, _("&Pause"));
    m_reset = new wxButton(this, ID_TIMER_RESET, _("&Reset"));
    for (wxButton* button : {m_start, m_pause, m_reset})
        controls->Add(button, 1, wxALL, 2);
    main->Add(controls, 0, wxEXPAND | wxALL, 2);

    // Fitting needs all the children in the sizer, and centring needs the fitted size, so the
    // order matters.
    SetSizerAndFit(main);
    Centre(wxBOTH);
    WindowIcons::Set(this, Resources::IconPictures("programicon"));
}

TimerWindow::~TimerWindow()
{
    m_tick.Stop();
}

void TimerWindow::AddPreset(wxSizer* row, int minutes, const wxString& label)
{
    int index = 0;
    // minutes must be one of kPresets, as nothing else ends the search. For 10 the index is 3,
    // which gives the fourth preset id.
    while (kPresets[index] != minutes)
        ++index;
    row->Add(new wxButton(this, ID_TIMER_PRESET_FIRST + index, label, wxDefaultPosition,
                          wxDefaultSize, wxBU_EXACTFIT),
             0, wxALL, 2);
}

bool TimerWindow::Show(bool show)
{
    // Follow asks IsShown, so it runs after the base class has changed it. Hide comes through here
    // too.
    const bool changed = wxDialog::Show(show);
    Follow();
    return changed;
}

void TimerWindow::Follow()
{
    const TimerState::State state = m_state.GetState();
    const bool moving = IsShown() && (state == TimerState::RUNNING || state == TimerState::FINISHED);
    // A timer already running is left alone: starting it again at each call would put off its next
    // tick.
    if (moving && !m_tick.IsRunning())
        m_tick.Start(kTickMs);
    else if (!moving)
        m_tick.Stop();
    // The next ringing thus begins with the numerals, not in the middle of a blink.
    if (state != TimerState::FINISHED)
        m_blink = 0;
    m_start->SetLabel(state == TimerState::FINISHED ? _("&Again") : _("&Start"));
    // At the end nothing is left, yet Start works, since it refills the time from the duration.
    m_start->Enable(state != TimerState::RUNNING && (m_state.SecondsLeft() > 0 || state == TimerState::FINISHED));
    m_pause->Enable(state == TimerState::RUNNING);
    // The same condition under which TimerState::Reset changes something.
    m_reset->Enable(state != TimerState::SET || m_state.SecondsLeft() != m_state.Duration());
    // Of every four counts, 0 and 1 show numerals, 2 and 3 lit tubes: at 250 ms a tick, half a
    // second each.
    if (IsShown())
        m_display->ShowLeft(m_blink % 4 >= 2);
}

void TimerWindow::Pressed(bool changed)
{
    if (!changed)
        return;
    // The window is brought up to date before the owner hears of the change.
    Follow();
    if (m_changed)
        m_changed();
}

void TimerWindow::OnPreset(wxCommandEvent& event)
{
    // The third button's id is FIRST + 2, so it picks kPresets[2], 5 minutes.
    const int minutes = kPresets[event.GetId() - ID_TIMER_PRESET_FIRST];
    // A preset while the timer counts starts it anew with that time.
    if (m_state.Running())
        m_state.Pause();
    // SetDuration refuses a running timer; without the pause above, the preset would do nothing.
    Pressed(m_state.SetDuration(minutes * 60LL));
}

void TimerWindow::OnStart(wxCommandEvent& WXUNUSED(event))
{
    Pressed(m_state.Start());
}

void TimerWindow::OnPause(wxCommandEvent& WXUNUSED(event))
{
    Pressed(m_state.Pause());
}

void TimerWindow::OnReset(wxCommandEvent& WXUNUSED(event))
{
    Pressed(m_state.Reset());
}

void TimerWindow::OnTick(wxTimerEvent& WXUNUSED(event))
{
    // The count's end is the owner's to notice, on the clock's own tick;
    // here only the blink moves.
    if (m_state.GetState() == TimerState::FINISHED)
        ++m_blink;
    // While the timer runs m_blink stays 0, so the numerals are drawn.
    m_display->ShowLeft(m_blink % 4 >= 2);
}

void TimerWindow::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused is left to the toolkit's own handling.
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    Hide();
}

void TimerWindow::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        Hide();
        return;
    }
    // Without this no other key would reach the focused control, such as the digits typed into the
    // panel.
    event.Skip();
}
