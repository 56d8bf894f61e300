#pragma once

#include "common/logic/ZoneSearch.h"

#include <wx/dialog.h>

#include <string>
#include <vector>

class ZoneDatabase;
class wxListBox;
class wxTextCtrl;

// "Time Zone...": the clock's zone, the system's or one of the database's,
// found by typing part of a city, region or offset, and the clock's name.
// Cities and regions are named in the language the program speaks.
class ZoneDialog : public wxDialog
{
public:
    ZoneDialog(wxWindow* parent, const ZoneDatabase& zones, const std::string& zone,
               const std::string& name);

    // The zone picked: an IANA name, empty for the system's.
    std::string Zone() const;
    std::string Name() const;

private:
    // The tests' one way in (tests/inproc/ZoneDialogTestAccess.h).
    friend class ZoneDialogTestAccess;

    // Lists the zones that match the search, keeping the one picked.
    void Fill();

    void OnSearch(wxCommandEvent& event);
    void OnPick(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    std::vector<ZoneEntry> m_zones;  // every zone
    std::vector<ZoneEntry> m_shown;  // those listed after the first row
    std::string m_picked;            // empty: the system's
    std::int64_t m_now;              // when the dialog opened, in UTC seconds
    wxTextCtrl* m_search;
    wxListBox* m_list;
    wxTextCtrl* m_name;

    wxDECLARE_EVENT_TABLE();
};
