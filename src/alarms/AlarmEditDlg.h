#pragma once

#include "alarms/logic/AlarmEntry.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxSpinCtrl;
class wxTextCtrl;

// One alarm's time, weekdays, name and switch, set from the keyboard or
// the mouse.
class AlarmEditDlg : public wxDialog
{
public:
    AlarmEditDlg(wxWindow* parent, const wxString& title, const AlarmEntry& alarm);

    AlarmEntry Alarm() const;
    // A weekday's short name, Monday 0 to Sunday 6, in the program's language.
    static wxString DayName(int day);

private:
    wxSpinCtrl* m_hour;
    wxSpinCtrl* m_minute;
    wxCheckBox* m_days[7];  // Monday first
    wxTextCtrl* m_name;
    wxCheckBox* m_enabled;
};
