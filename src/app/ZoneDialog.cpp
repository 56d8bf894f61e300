/*
 * Lets the user pick a time zone from a searchable list and give the clock a name. The constructor
 * loads the zones once, and Fill rebuilds the visible rows from them on every change of the search
 * text. Row 0 stands for the system's zone, so row r belongs to m_shown[r - 1]. Fill, mouse picks
 * and the arrow keys each store their choice in m_picked, which Zone() returns; the name is read
 * straight from its field.
 */
#include "app/ZoneDialog.h"

#include "app/MessageCatalogs.h"
#include "common/ZoneDatabase.h"
#include "common/logic/ZoneTime.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <ctime>

namespace
{
const int kNameLength = 64;
const int kSearchId = wxID_HIGHEST + 1;
const int kListId = wxID_HIGHEST + 2;

// ICU's name for the language the program speaks.
std::string UiLocale()
{
    wxTranslations* translations = wxTranslations::Get();
    // With no translations object or no matching catalog the string stays empty, and the fallback
    // below is English.
    const wxString language =
        translations ? translations->GetBestTranslation(MessageCatalogs::kDomain) : wxString();
    return language.empty() ? std::string("en") : language.utf8_string();
}

wxString Row(const ZoneEntry& zone, std::int64_t now)
{
    // Each row is worked out from the one moment it is passed, so the times listed agree with each
    // other and stand still while the dialog is open.
    const ZoneTime local = ZoneTime::At(now, zone.offset);
    wxString place = wxString::FromUTF8(zone.city.empty() ? zone.id : zone.city);
    if (!zone.region.empty())
        place += ", " + wxString::FromUTF8(zone.region);
    return wxString::Format("%s    %02d:%02d  %s", place, local.hour, local.minute,
                            wxString::FromUTF8(ZoneTime::OffsetText(zone.offset)));
}
}  // namespace

wxBEGIN_EVENT_TABLE(ZoneDialog, wxDialog)
    EVT_TEXT(kSearchId, ZoneDialog::OnSearch)
    EVT_LISTBOX(kListId, ZoneDialog::OnPick)
    EVT_LISTBOX_DCLICK(kListId, ZoneDialog::OnPick)
    EVT_CHAR_HOOK(ZoneDialog::OnCharHook)
wxEND_EVENT_TABLE()

ZoneDialog::ZoneDialog(wxWindow* parent, const ZoneDatabase& zones, const std::string& zone,
                       const std::string& name)
    : wxDialog(parent, wxID_ANY, _("Time Zone"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_picked(zone),
      m_now(static_cast<std::int64_t>(std::time(nullptr)))
{
    m_zones = zones.Zones(UiLocale(), m_now);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, _("&Search for a city, region or offset:")), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    m_search = new wxTextCtrl(this, kSearchId);
    top->Add(m_search, 0, wxEXPAND | wxALL, 10);
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(440, 300));
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(new wxStaticText(this, wxID_ANY, _("Clock &name (optional):")), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    m_name = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(name));
    // The limit counts characters, so the UTF-8 text from Name() can be longer than 64 bytes.
    m_name->SetMaxLength(kNameLength);
    top->Add(m_name, 0, wxEXPAND | wxALL, 10);
    if (wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL))
        top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    // Needs m_zones and both the search field and the list to exist already. A starting zone that
    // is not listed gives way to row 0.
    Fill();
    m_search->SetFocus();
    CentreOnParent();
}

std::string ZoneDialog::Zone() const
{
    return m_picked;
}

std::string ZoneDialog::Name() const
{
    return m_name->GetValue().utf8_string();
}

void ZoneDialog::Fill()
{
    const std::string query = m_search->GetValue().utf8_string();
    m_shown = ZoneSearch::Filter(m_zones, query);
    wxArrayString rows;
    rows.Add(_("System time zone"));
    int selected = 0;
    for (size_t i = 0; i < m_shown.size(); ++i)
    {
        rows.Add(Row(m_shown[i], m_now));
        if (m_shown[i].id == m_picked)
            selected = static_cast<int>(i) + 1;
    }
    m_list->Set(rows);
    // While searching, the first match is the likely pick.
    if (selected == 0 && !query.empty() && !m_shown.empty())
        selected = 1;
    m_list->SetSelection(selected);
    m_list->EnsureVisible(selected);
    // The pick follows the selection: a search that drops the old zone replaces it with the first
    // match, and one without matches leaves the system's zone. With selected at 1, the id comes
    // from m_shown[0].
    m_picked = selected == 0 ? std::string() : m_shown[selected - 1].id;
}

void ZoneDialog::OnSearch(wxCommandEvent& WXUNUSED(event))
{
    Fill();
}

void ZoneDialog::OnPick(wxCommandEvent& event)
{
    const int row = m_list->GetSelection();
    // No selection is -1 and counts as the system's zone, like row 0. The pick is stored before a
    // double click closes the dialog.
    m_picked = row <= 0 ? std::string() : m_shown[row - 1].id;
    if (event.GetEventType() == wxEVT_LISTBOX_DCLICK)
        EndModal(wxID_OK);
}

// The arrow keys move through the list while the search field has the
// keyboard, so a zone is typed, picked and taken without leaving it.
void ZoneDialog::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int step = key == WXK_DOWN ? 1 : key == WXK_UP ? -1 : key == WXK_PAGEDOWN ? 10
                                                            : key == WXK_PAGEUP ? -10 : 0;
    // Skipped keys go on to the control with the focus; those handled below do not reach the
    // search field.
    if (step == 0 || FindFocus() != m_search || m_list->IsEmpty())
    {
        event.Skip();
        return;
    }
    const int last = static_cast<int>(m_list->GetCount()) - 1;
    // Clamped to the list: with last at 3, Page Down from row 1 gives 11 and lands on 3, and Page
    // Up gives -9 and lands on 0.
    const int row = std::max(0, std::min(last, m_list->GetSelection() + step));
    m_list->SetSelection(row);
    m_list->EnsureVisible(row);
    // SetSelection sends no list event, so OnPick does not run and the pick is stored here.
    m_picked = row == 0 ? std::string() : m_shown[row - 1].id;
}
