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

    // Tells screen readers the reading shown: on focus, when it is read, and
    // whenever the owner says it stands still, never at every hundredth.
    void TellReading();
    // Reached with Tab like the buttons, so a screen reader can read it.
    bool AcceptsFocusFromKeyboard() const override { return true; }

    wxString m_displayText;
    wxMenu* m_popupMenu;

private:
    void OnRightDown(wxMouseEvent& event);
    void OnCopyDisplay(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    wxDECLARE_EVENT_TABLE();
};
