#include "stopwatch/StopwatchDlg.h"

#include "common/Resources.h"
#include "common/WindowIcons.h"
#include "stopwatch/StopwatchPanel.h"
#include "stopwatch/logic/StopwatchTubes.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

const int ID_SW_START = wxNewId();
const int ID_SW_HALT = wxNewId();
const int ID_SW_CLEAR = wxNewId();
const int ID_SW_PAUSE = wxNewId();
const int ID_SW_TIMER = wxNewId();

namespace
{
const int kTickMs = 50;
const int kButtonSide = 20;
}  // namespace

wxBEGIN_EVENT_TABLE(StopwatchDlg, wxDialog)
    EVT_INIT_DIALOG(StopwatchDlg::OnInitDialog)
    EVT_BUTTON(ID_SW_START, StopwatchDlg::OnStart)
    EVT_BUTTON(ID_SW_HALT, StopwatchDlg::OnHalt)
    EVT_BUTTON(ID_SW_CLEAR, StopwatchDlg::OnClear)
    EVT_BUTTON(ID_SW_PAUSE, StopwatchDlg::OnPause)
    EVT_CHAR_HOOK(StopwatchDlg::OnCharHook)
    EVT_MENU(wxID_REFRESH, StopwatchDlg::OnRefresh)
    EVT_TIMER(ID_SW_TIMER, StopwatchDlg::OnTimer)
    EVT_RIGHT_DOWN(StopwatchDlg::OnRightDown)
wxEND_EVENT_TABLE()

StopwatchDlg::StopwatchDlg(wxWindow* parent, const wxString& title, StopwatchState::Now now)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_state(std::move(now))
{
    m_timer.SetOwner(this, ID_SW_TIMER);
    // The theme's own attributes, made explicit once: otherwise every paint
    // of the display, up to twenty a second, looks them up again.
    SetFont(GetFont());
    SetForegroundColour(GetForegroundColour());
    SetBackgroundColour(GetBackgroundColour());

    wxBoxSizer* main = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    // TRANSLATORS: each button shows one letter, the first of its tooltip.
    m_btnStart = AddButton(left, ID_SW_START, wxGETTEXT_IN_CONTEXT("stopwatch", "&S"),
                           _("Start/Run"));
    m_btnPause = AddButton(left, ID_SW_PAUSE, wxGETTEXT_IN_CONTEXT("stopwatch", "&P"),
                           _("Pause Display/Lap Time"));
    main->Add(left, 0, wxEXPAND, 0);

    m_display = new StopwatchPanel(this);
    m_display->SetMinSize(wxSize(236, 2 * kButtonSide));
    main->Add(m_display, 1, wxEXPAND | wxALL, 0);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    m_btnClear = AddButton(right, ID_SW_CLEAR, wxGETTEXT_IN_CONTEXT("stopwatch", "&C"),
                           _("Clear/Reset"));
    m_btnHalt = AddButton(right, ID_SW_HALT, wxGETTEXT_IN_CONTEXT("stopwatch", "&H"),
                          _("Halt/Stop Clock"));
    main->Add(right, 0, wxEXPAND, 0);

    SetSizer(main);
    Layout();
    main->Fit(this);
    Centre(wxBOTH);
    WindowIcons::Set(this, Resources::IconPictures("programicon"));

    wxFont bold = m_btnStart->GetFont();
    bold.MakeBold();
    for (wxButton* button : {m_btnStart, m_btnPause, m_btnClear, m_btnHalt})
        button->SetFont(bold);
}

StopwatchDlg::~StopwatchDlg()
{
    m_timer.Stop();
}

wxButton* StopwatchDlg::AddButton(wxSizer* column, int id, const wxString& label,
                                  const wxString& tip)
{
    // GTK pads a button so much that at this size only an exact fit leaves
    // room for its letter.
    wxButton* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize,
                                    wxBU_EXACTFIT, wxDefaultValidator, "button");
    button->SetToolTip(tip);
    button->SetMinSize(wxSize(kButtonSide, kButtonSide));
    column->Add(button, 0, wxALL, 0);
    return button;
}

void StopwatchDlg::UpdateDisplay()
{
    // A new buffer costs as much as the whole drawing; only a new size or scale needs one.
    if (!m_display->BufferIsCurrent())
        m_display->CreateBuffer();
    const TubeLayout layout = StopwatchTubes::Layout(
        m_display->BufferSize().x, m_tubes.m_digitWidth, m_tubes.m_separatorWidth, m_tubes.m_tubeHeight);
    const StopwatchState::Reading& reading = m_state.GetReading();
    // Most ticks change one tube, the hundredths: only that one is drawn.
    if (m_display->DrawCells(StopwatchTubes::Cells(reading, m_state.Running(), layout),
                             [this](int glyph) -> const wxBitmap& { return m_tubes.Picture(glyph); },
                             0, *wxBLACK))
        m_display->Refresh(true);
    m_display->SetReadingText(wxString::FromUTF8(reading.Text()));
    if (!m_state.Running())
        m_display->TellReading();
}

void StopwatchDlg::Apply(bool redraw)
{
    if (m_state.Running() && !m_timer.IsRunning())
        m_timer.Start(kTickMs, wxTIMER_CONTINUOUS);
    else if (!m_state.Running())
        m_timer.Stop();
    if (redraw)
        UpdateDisplay();
}

void StopwatchDlg::OnInitDialog(wxInitDialogEvent& event)
{
    Apply(m_state.Clear());
    event.Skip();
}

void StopwatchDlg::OnStart(wxCommandEvent& WXUNUSED(event))
{
    Apply(m_state.Start());
}

void StopwatchDlg::OnHalt(wxCommandEvent& WXUNUSED(event))
{
    Apply(m_state.Halt());
}

void StopwatchDlg::OnClear(wxCommandEvent& WXUNUSED(event))
{
    Apply(m_state.Clear());
}

void StopwatchDlg::OnPause(wxCommandEvent& WXUNUSED(event))
{
    Apply(m_state.Pause());
}

void StopwatchDlg::OnCharHook(wxKeyEvent& event)
{
    // The window has no Cancel button for the toolkit to press on Escape.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        Close();
        return;
    }
    if (event.GetKeyCode() != WXK_F1)
    {
        event.Skip();
        return;
    }
    // Help goes to the owner, which has none: F1 must not reach the buttons.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
}

void StopwatchDlg::OnRefresh(wxCommandEvent& WXUNUSED(event))
{
    UpdateDisplay();
}

void StopwatchDlg::OnTimer(wxTimerEvent& event)
{
    if (m_state.Tick())
        UpdateDisplay();
    event.Skip();
}

void StopwatchDlg::OnRightDown(wxMouseEvent& WXUNUSED(event))
{
    // Consumed: the dialog's own surface has no menu.
}
