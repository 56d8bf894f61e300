#pragma once

#include "display/PlotPanel.h"

#include <wx/string.h>

class wxMenu;

// "&Copy Display", allocated at start-up in this panel's unit.
extern const int ID_SW_COPY_DISPLAY;

// The stopwatch's tube display. The stopwatch window draws into it and keeps
// the reading's text here, which the panel's one-item menu copies.
class StopwatchPanel : public PlotPanel
{
public:
    explicit StopwatchPanel(wxWindow* parent);
    ~StopwatchPanel() override;

    wxString m_displayText;
    wxMenu* m_popupMenu;

private:
    void OnRightDown(wxMouseEvent& event);
    void OnCopyDisplay(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
