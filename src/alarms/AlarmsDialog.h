#pragma once

#include "alarms/logic/AlarmEntry.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxCheckListBox;

// The list of alarms: add, change, remove, and switch each on or off with
// its box. Nothing changes until OK.
class AlarmsDialog : public wxDialog
{
public:
    AlarmsDialog(wxWindow* parent, const std::vector<AlarmEntry>& alarms);

    const std::vector<AlarmEntry>& Alarms() const { return m_alarms; }
    // The list's line for an alarm: its time, days and name.
    static wxString Describe(const AlarmEntry& alarm);

private:
    void Fill(int select);
    void UpdateButtons();

    void OnAdd(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnToggled(wxCommandEvent& event);
    void OnSelected(wxCommandEvent& event);

    std::vector<AlarmEntry> m_alarms;
    wxCheckListBox* m_list;
    wxButton* m_change;
    wxButton* m_remove;

    wxDECLARE_EVENT_TABLE();
};
