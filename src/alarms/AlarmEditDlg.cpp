/*
 * Builds a form from one AlarmEntry and reads a new entry back from its controls. The entry passed
 * in is only read, so a caller takes the result from Alarm() after the dialog closed with OK and
 * drops it otherwise. Weekdays are bits, Monday the lowest, and the same index picks the bit, the
 * checkbox and the name.
 */
#include "alarms/AlarmEditDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

AlarmEditDlg::AlarmEditDlg(wxWindow* parent, const wxString& title, const AlarmEntry& alarm)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "alarm")
{
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, wxSize(8, 6));

    grid->Add(new wxStaticText(this, wxID_ANY, _("&Time:")), 0, wxALIGN_CENTRE_VERTICAL);
    wxBoxSizer* time = new wxBoxSizer(wxHORIZONTAL);
    // The spin control keeps the hour within 0 to 23 and wraps, so a step up from 23 gives 0. The
    // minute below does the same at 59.
    m_hour = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS | wxSP_WRAP, 0, 23, alarm.hour, "hour");
    m_minute = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS | wxSP_WRAP, 0, 59, alarm.minute, "minute");
    time->Add(m_hour);
    time->Add(new wxStaticText(this, wxID_ANY, ":"), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 4);
    time->Add(m_minute);
    grid->Add(time);

    grid->Add(new wxStaticText(this, wxID_ANY, _("Repeat on:")), 0, wxALIGN_CENTRE_VERTICAL);
    wxBoxSizer* days = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 7; ++i)
    {
        m_days[i] = new wxCheckBox(this, wxID_ANY, DayName(i));
        // Bit i stands for DayName(i): an entry with days 5, which is 1 + 4, ticks Monday and
        // Wednesday.
        m_days[i]->SetValue(alarm.days & (1u << i));
        days->Add(m_days[i], 0, wxRIGHT, 4);
    }
    grid->Add(days);

    grid->Add(new wxStaticText(this, wxID_ANY, _("&Name:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_name = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(alarm.name));
    grid->Add(m_name, 1, wxEXPAND);
    // Column 1 holds the fields, so spare width goes to them and the labels keep theirs.
    grid->AddGrowableCol(1);
    main->Add(grid, 1, wxEXPAND | wxALL, 8);

    m_enabled = new wxCheckBox(this, wxID_ANY, _("S&witched on"));
    m_enabled->SetValue(alarm.enabled);
    main->Add(m_enabled, 0, wxLEFT | wxRIGHT, 8);
    main->Add(new wxStaticText(this, wxID_ANY, _("No day chosen: the alarm rings once.")), 0,
              wxALL, 8);
    main->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    // Comes after everything was added, because the dialog's size is worked out from the sizer's
    // contents at this point.
    SetSizerAndFit(main);
    Centre(wxBOTH);
    m_hour->SetFocus();
}

wxString AlarmEditDlg::DayName(int day)
{
    // Ours rather than the C library's: those follow LC_TIME, which need not
    // be the language the program speaks.
    switch (day)
    {
        case 0: return wxGETTEXT_IN_CONTEXT("weekday", "Mon");
        case 1: return wxGETTEXT_IN_CONTEXT("weekday", "Tue");
        case 2: return wxGETTEXT_IN_CONTEXT("weekday", "Wed");
        case 3: return wxGETTEXT_IN_CONTEXT("weekday", "Thu");
        case 4: return wxGETTEXT_IN_CONTEXT("weekday", "Fri");
        case 5: return wxGETTEXT_IN_CONTEXT("weekday", "Sat");
        // Takes 6, and also any number outside 0 to 6, so the switch returns a name whatever it is
        // given.
        default: return wxGETTEXT_IN_CONTEXT("weekday", "Sun");
    }
}

// Collects the controls' present values into a fresh entry and changes nothing, so it can be
// called more than once. With no day ticked, days stays 0.
AlarmEntry AlarmEditDlg::Alarm() const
{
    AlarmEntry alarm;
    alarm.hour = m_hour->GetValue();
    alarm.minute = m_minute->GetValue();
    // The loop only adds bits, so it has to start from none; Monday and Sunday ticked give 1 + 64
    // = 65.
    alarm.days = 0;
    for (int i = 0; i < 7; ++i)
        if (m_days[i]->GetValue())
            alarm.days |= 1u << i;
    // The file keeps one alarm a line.
    wxString name = m_name->GetValue();
    name.Replace("\n", " ");
    name.Replace("\r", " ");
    // Names are held as UTF-8, matching the FromUTF8 that filled the field.
    alarm.name = name.utf8_string();
    alarm.enabled = m_enabled->GetValue();
    return alarm;
}
