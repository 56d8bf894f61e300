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

    // The reading as text, set with each drawing: what the menu copies and
    // screen readers are told.
    void SetReadingText(const wxString& text) { m_displayText = text; }

private:
    // The tests' one way in (tests/inproc/StopwatchPanelTestAccess.h): they
    // read the text kept and the menu offered.
    friend class StopwatchPanelTestAccess;

    void OnRightDown(wxMouseEvent& event);
    void OnCopyDisplay(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    wxString m_displayText;
    wxMenu* m_popupMenu;

    wxDECLARE_EVENT_TABLE();
};
