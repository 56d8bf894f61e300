/*
 * Lets the user edit a private copy of the alarms, which the caller reads back with Alarms() if
 * the dialog ends with OK. Row i of the list box shows m_alarms[i], and the handlers rely on that
 * to turn a row into an entry. Adding, changing and removing alter the vector first and then
 * rebuild the whole list through Fill, while ticking a box only updates the entry's switch.
 */
#include "alarms/AlarmsDialog.h"

#include "alarms/AlarmEditDlg.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/datetime.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

// These get their values at start-up in the order written, so they must stay above the event
// table, which reads them.
const int ID_ALARMS_LIST = wxNewId();
const int ID_ALARMS_ADD = wxNewId();
const int ID_ALARMS_CHANGE = wxNewId();
const int ID_ALARMS_REMOVE = wxNewId();

// A double click on a row shares the Change button's handler, which goes by the list's selection
// in either case.
wxBEGIN_EVENT_TABLE(AlarmsDialog, wxDialog)
    EVT_BUTTON(ID_ALARMS_ADD, AlarmsDialog::OnAdd)
    EVT_BUTTON(ID_ALARMS_CHANGE, AlarmsDialog::OnChange)
    EVT_LISTBOX_DCLICK(ID_ALARMS_LIST, AlarmsDialog::OnChange)
    EVT_BUTTON(ID_ALARMS_REMOVE, AlarmsDialog::OnRemove)
    EVT_CHECKLISTBOX(ID_ALARMS_LIST, AlarmsDialog::OnToggled)
    EVT_LISTBOX(ID_ALARMS_LIST, AlarmsDialog::OnSelected)
wxEND_EVENT_TABLE()

AlarmsDialog::AlarmsDialog(wxWindow* parent, const std::vector<AlarmEntry>& alarms)
    : wxDialog(parent, wxID_ANY, _("Alarms"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "alarms"),
      m_alarms(alarms)
{
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(new wxStaticText(this, wxID_ANY, _("A&larms (the box switches one on or off):")), 0,
              wxLEFT | wxRIGHT | wxTOP, 8);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxCheckListBox(this, ID_ALARMS_LIST, wxDefaultPosition, wxSize(320, 180), 0,
                                nullptr, wxLB_SINGLE, wxDefaultValidator, "list");
    row->Add(m_list, 1, wxEXPAND | wxALL, 8);
    wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, ID_ALARMS_ADD, _("&Add...")), 0, wxEXPAND | wxBOTTOM, 4);
    m_change = new wxButton(this, ID_ALARMS_CHANGE, _("C&hange..."));
    buttons->Add(m_change, 0, wxEXPAND | wxBOTTOM, 4);
    m_remove = new wxButton(this, ID_ALARMS_REMOVE, _("Re&move"));
    buttons->Add(m_remove, 0, wxEXPAND);
    row->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
    main->Add(row, 1, wxEXPAND);
    main->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(main);
    // Selects the first alarm; -1 means no selection for an empty list, which leaves Change and
    // Remove disabled.
    Fill(m_alarms.empty() ? -1 : 0);
    Centre(wxBOTH);
    m_list->SetFocus();
}

// The named patterns are tried before the days are listed one by one, so Monday to Friday reads as
// a phrase, while days 5 becomes "Mon Wed". The switch is left out, as the row's checkbox shows
// it.
wxString AlarmsDialog::Describe(const AlarmEntry& alarm)
{
    wxString days;
    if (alarm.Once())
        days = _("once");
    else if (alarm.days == AlarmEntry::kEveryDay)
        days = _("every day");
    else if (alarm.days == AlarmEntry::kWeekdays)
        days = _("Monday to Friday");
    else
        for (int i = 0; i < 7; ++i)
            if (alarm.days & (1u << i))
                days += (days.empty() ? "" : " ") + AlarmEditDlg::DayName(i);
    wxString line = wxString::FromUTF8(alarm.TimeText()) + "   " + days;
    if (!alarm.name.empty())
        line += "   " + wxString::FromUTF8(alarm.name);
    return line;
}

// Rebuilds all rows in the vector's order, which keeps row and index equal. A `select` outside the
// list, such as -1, selects nothing.
void AlarmsDialog::Fill(int select)
{
    m_list->Clear();
    for (const AlarmEntry& alarm : m_alarms)
        m_list->Check(m_list->Append(Describe(alarm)), alarm.enabled);
    if (select >= 0 && select < static_cast<int>(m_alarms.size()))
        m_list->SetSelection(select);
    // Selecting a row from code sends no selection event, so OnSelected does not run and the
    // buttons must be updated here.
    UpdateButtons();
}

void AlarmsDialog::UpdateButtons()
{
    const bool selected = m_list->GetSelection() != wxNOT_FOUND;
    m_change->Enable(selected);
    m_remove->Enable(selected);
}

// The new alarm starts at the present hour and minute. It joins the list only after OK, as the
// last row, which is then selected.
void AlarmsDialog::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    AlarmEntry alarm;
    const wxDateTime now = wxDateTime::Now();
    alarm.hour = now.GetHour();
    alarm.minute = now.GetMinute();
    AlarmEditDlg edit(this, _("New Alarm"), alarm);
    if (edit.ShowModal() != wxID_OK)
        return;
    m_alarms.push_back(edit.Alarm());
    Fill(static_cast<int>(m_alarms.size()) - 1);
    m_list->SetFocus();
}

void AlarmsDialog::OnChange(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_list->GetSelection();
    if (i == wxNOT_FOUND)
        return;
    AlarmEditDlg edit(this, _("Change Alarm"), m_alarms[i]);
    if (edit.ShowModal() != wxID_OK)
        return;
    // The entry is replaced in place, so the alarm keeps its row and Fill can select it again.
    m_alarms[i] = edit.Alarm();
    Fill(i);
    m_list->SetFocus();
}

void AlarmsDialog::OnRemove(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_list->GetSelection();
    if (i == wxNOT_FOUND)
        return;
    m_alarms.erase(m_alarms.begin() + i);
    // Selects the row that moved up into the gap, or the new last one: removing row 2 of three
    // gives min(2, 1) = 1. Removing the only alarm gives min(0, -1) = -1, no selection.
    Fill(std::min(i, static_cast<int>(m_alarms.size()) - 1));
    m_list->SetFocus();
}

void AlarmsDialog::OnToggled(wxCommandEvent& event)
{
    // The event carries the row whose box was clicked, which need not be the selected one. The
    // text does not show the switch, so no refill is needed.
    const int i = event.GetInt();
    if (i >= 0 && i < static_cast<int>(m_alarms.size()))
        m_alarms[i].enabled = m_list->IsChecked(i);
}

void AlarmsDialog::OnSelected(wxCommandEvent& WXUNUSED(event))
{
    UpdateButtons();
}
