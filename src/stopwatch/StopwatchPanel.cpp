#include "stopwatch/StopwatchPanel.h"

#include "common/Accessibility.h"
#include "common/ClipboardText.h"

#include <wx/menu.h>
#include <wx/utils.h>

const int ID_SW_COPY_DISPLAY = wxNewId();

wxBEGIN_EVENT_TABLE(StopwatchPanel, PlotPanel)
    EVT_RIGHT_DOWN(StopwatchPanel::OnRightDown)
    // GTK reports a quick second press only as a double click.
    EVT_RIGHT_DCLICK(StopwatchPanel::OnRightDown)
    EVT_MENU(ID_SW_COPY_DISPLAY, StopwatchPanel::OnCopyDisplay)
    EVT_SET_FOCUS(StopwatchPanel::OnSetFocus)
wxEND_EVENT_TABLE()

StopwatchPanel::StopwatchPanel(wxWindow* parent) : PlotPanel(parent), m_popupMenu(nullptr)
{
    m_popupMenu = new wxMenu();
    m_popupMenu->Append(ID_SW_COPY_DISPLAY, _("&Copy Display"),
                        _("Copy display time to clipboard"));
    // Twenty redraws a second, mostly of the hundredths alone.
    ShowChangesNow(true);
}

StopwatchPanel::~StopwatchPanel()
{
    delete m_popupMenu;
    m_popupMenu = nullptr;
}

void StopwatchPanel::OnRightDown(wxMouseEvent& WXUNUSED(event))
{
    PopupMenu(m_popupMenu, wxDefaultPosition);
}

void StopwatchPanel::OnCopyDisplay(wxCommandEvent& WXUNUSED(event))
{
    // An empty text or a clipboard held by another program: nothing to say.
    ClipboardText::Put(m_displayText);
}

void StopwatchPanel::TellReading()
{
    Accessibility::SetName(this, m_displayText);
}

void StopwatchPanel::OnSetFocus(wxFocusEvent& event)
{
    TellReading();
    event.Skip();
}
