#include "tray/GlimTaskBarIcon.h"

#include "app/ClockSettings.h"
#include "app/CommandIds.h"
#include "app/AutostartEntry.h"
#include "app/CommandMenu.h"
#include "app/GlimPanel.h"
#include "app/MainApp.h"
#include "tray/IconSizes.h"
#include "tray/IndicatorSlot.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <sstream>

// One translation unit, so the order of allocation is the order written here.
const int ID_TRAY_FRAME_MOVABLE = wxNewId();
const int ID_TRAY_FRAME_STANDARD = wxNewId();
const int ID_TRAY_FRAME_NONE = wxNewId();
const int ID_TRAY_STAY_ON_TOP = wxNewId();
const int ID_TRAY_STOPWATCH = wxNewId();
const int ID_TRAY_DATE_DMY = wxNewId();
const int ID_TRAY_DATE_MDY = wxNewId();
const int ID_TRAY_DATE_YMD = wxNewId();
const int ID_TRAY_COPY_DATETIME = wxNewId();
const int ID_TRAY_COPY_ISO_DATETIME = wxNewId();
const int ID_TRAY_ALL_WORKSPACES = wxNewId();
const int ID_TRAY_KEEP_BELOW = wxNewId();

namespace
{
// The room most trays give an icon, until this one says.
const int kLikelySlot = 24;

// Commands are queued, so they run once the menu has closed.
void Queue(wxWindow* target, int id)
{
    if (target)
        target->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, id));
}

wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
}  // namespace

// The toolkit deletes the menu when it closes; the icon must then stop
// using it.
class GlimTaskBarIcon::Menu : public wxMenu
{
public:
    explicit Menu(GlimTaskBarIcon& owner) : m_owner(owner) { m_owner.m_shownMenu = this; }
    ~Menu() override
    {
        if (m_owner.m_shownMenu == this)
            m_owner.m_shownMenu = nullptr;
    }

private:
    GlimTaskBarIcon& m_owner;
};

// The menu of a status item that the panel shows: the panel keeps a copy of
// it, so it lives as long as the item and its marks follow every change of
// the settings. Its commands reach the icon through a hidden dialog, as those
// of the popup menu do (see PopupMenu).
class GlimTaskBarIcon::Indicator
{
public:
    explicit Indicator(GlimTaskBarIcon& owner)
        : m_owner(owner),
          m_host(nullptr, wxID_ANY, wxString()),
          m_menu(owner.CreatePopupMenu()),
          m_slot([&owner] { owner.RaiseClock(); })
    {
        m_host.PushEventHandler(&owner);
        m_menu->SetInvokingWindow(&m_host);
    }
    ~Indicator()
    {
        m_menu->SetInvokingWindow(nullptr);
        m_host.PopEventHandler();
    }

    bool Show(const wxIconBundle& icons) { return m_slot.Show(icons, wxGetApp().m_name, *m_menu); }
    void UpdateMarks() { m_menu->UpdateUI(&m_owner); }

private:
    GlimTaskBarIcon& m_owner;
    wxDialog m_host;
    std::unique_ptr<wxMenu> m_menu;
    IndicatorSlot m_slot;  // before the menu it shows goes
};

wxBEGIN_EVENT_TABLE(GlimTaskBarIcon, wxTaskBarIcon)
    EVT_MENU_RANGE(ID_TRAY_FRAME_MOVABLE, ID_TRAY_FRAME_NONE, GlimTaskBarIcon::OnFrameStyle)
    EVT_MENU(ID_TRAY_STAY_ON_TOP, GlimTaskBarIcon::OnStayOnTop)
    EVT_MENU(ID_TRAY_ALL_WORKSPACES, GlimTaskBarIcon::OnAllWorkspaces)
    EVT_MENU(ID_TRAY_KEEP_BELOW, GlimTaskBarIcon::OnKeepBelow)
    EVT_MENU(ID_START_AT_LOGIN, GlimTaskBarIcon::OnStartAtLogin)
    EVT_UPDATE_UI(ID_START_AT_LOGIN, GlimTaskBarIcon::OnStartAtLoginUpdateUI)
    EVT_MENU(ID_TRAY_STOPWATCH, GlimTaskBarIcon::OnStopwatch)
    EVT_MENU(ID_DEFAULT_PREFERENCES, GlimTaskBarIcon::OnDefaultPreferences)
    EVT_MENU_RANGE(ID_TRAY_DATE_DMY, ID_TRAY_DATE_YMD, GlimTaskBarIcon::OnDateFormat)
    EVT_MENU_RANGE(ID_TRAY_COPY_DATETIME, ID_TRAY_COPY_ISO_DATETIME, GlimTaskBarIcon::OnCopyDateTime)
    EVT_UPDATE_UI_RANGE(ID_TRAY_FRAME_MOVABLE, ID_TRAY_DATE_YMD, GlimTaskBarIcon::OnUpdateUI)
    EVT_UPDATE_UI_RANGE(ID_TRAY_ALL_WORKSPACES, ID_TRAY_KEEP_BELOW, GlimTaskBarIcon::OnUpdateUI)
    EVT_TASKBAR_LEFT_DCLICK(GlimTaskBarIcon::OnLeftDoubleClick)
    EVT_MENU(wxID_SAVE, GlimTaskBarIcon::OnSave)
    EVT_MENU(wxID_REVERT_TO_SAVED, GlimTaskBarIcon::OnReload)
    EVT_MENU(wxID_EXIT, GlimTaskBarIcon::OnExit)
wxEND_EVENT_TABLE()

GlimTaskBarIcon::GlimTaskBarIcon()
    : wxTaskBarIcon(wxTBI_DEFAULT_TYPE),
      m_panel(nullptr),
      m_shownMenu(nullptr),
      m_shownSize(0),
      m_slot([this](int slot) {
          // Not from inside the toolkit's layout pass: a new picture asks
          // for another one.
          CallAfter([this, slot] { ShowIconFor(slot); });
      })
{
}

GlimTaskBarIcon::~GlimTaskBarIcon() = default;

namespace
{
// The width an XPM picture gives in its first line, without decoding it.
int PictureWidth(const char* const* xpm)
{
    int width = 0;
    std::istringstream(xpm[0]) >> width;
    return width;
}
}  // namespace

bool GlimTaskBarIcon::SetIcons(const std::vector<const char* const*>& pictures,
                               const wxString& tooltip)
{
    m_pictures = pictures;
    m_tooltip = tooltip;
    // Such a panel may show no X11 tray icons at all, or only through a
    // proxy that blurs them.
    if (IndicatorSlot::HostAvailable())
    {
        wxIconBundle icons;
        for (const char* const* xpm : m_pictures)
            icons.AddIcon(wxIcon(xpm));
        auto indicator = std::make_unique<Indicator>(*this);
        if (indicator->Show(icons))
        {
            m_indicator = std::move(indicator);
            m_indicator->UpdateMarks();
            return true;
        }
    }
    // Shown even with no tray yet: the icon moves in as soon as a tray
    // host starts, as panels often do after the programs of a session.
    const wxIcon icon = IconFor(m_slot.Size() ? m_slot.Size() : kLikelySlot);
    const bool shown = SetIcon(icon, m_tooltip);
    if (shown)
        m_shownSize = icon.GetWidth();
    m_slot.Attach();
    return shown && IsAvailable();
}

wxIcon GlimTaskBarIcon::IconFor(int slot) const
{
    std::vector<int> sizes;
    for (const char* const* xpm : m_pictures)
        sizes.push_back(PictureWidth(xpm));
    const int size = IconSizes::Best(sizes, slot);
    for (const char* const* xpm : m_pictures)
        if (PictureWidth(xpm) == size)
            return wxIcon(xpm);
    return wxIcon();
}

void GlimTaskBarIcon::ShowIconFor(int slot)
{
    const wxIcon icon = IconFor(slot);
    if (icon.IsOk() && icon.GetWidth() != m_shownSize && SetIcon(icon, m_tooltip))
        m_shownSize = icon.GetWidth();
}

bool GlimTaskBarIcon::PopupMenu(wxMenu* menu)
{
    wxDialog host(nullptr, wxID_ANY, wxString());
    // The menu's commands and update events reach the icon through it.
    host.PushEventHandler(this);
    const bool shown = host.PopupMenu(menu);
    host.PopEventHandler();
    return shown;
}

wxMenu* GlimTaskBarIcon::CreatePopupMenu()
{
    wxMenu* menu = new Menu(*this);
    CommandMenu::AppendShared(
        menu, {ID_TRAY_FRAME_MOVABLE, ID_TRAY_FRAME_STANDARD, ID_TRAY_FRAME_NONE, ID_TRAY_STAY_ON_TOP,
               ID_TRAY_DATE_DMY, ID_TRAY_DATE_MDY, ID_TRAY_DATE_YMD, ID_TRAY_COPY_DATETIME,
               ID_TRAY_COPY_ISO_DATETIME, ID_TRAY_STOPWATCH, ID_TRAY_ALL_WORKSPACES,
               ID_TRAY_KEEP_BELOW});
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, wxString::Format(_("E&xit %s"), wxGetApp().m_name));
    return menu;
}

void GlimTaskBarIcon::OnFrameStyle(wxCommandEvent& event)
{
    if (m_panel)
        m_panel->SetFrameStyle(event.GetId() - ID_TRAY_FRAME_MOVABLE + FRAME_MOVABLE);
}

void GlimTaskBarIcon::OnStayOnTop(wxCommandEvent& WXUNUSED(event))
{
    if (m_panel)
        m_panel->ToggleStayOnTop();
}

void GlimTaskBarIcon::OnAllWorkspaces(wxCommandEvent& WXUNUSED(event))
{
    if (m_panel)
        m_panel->ToggleAllWorkspaces();
}

void GlimTaskBarIcon::OnKeepBelow(wxCommandEvent& WXUNUSED(event))
{
    if (m_panel)
        m_panel->ToggleKeepBelow();
}

void GlimTaskBarIcon::OnStartAtLogin(wxCommandEvent& WXUNUSED(event))
{
    Queue(TopWindow(), ID_START_AT_LOGIN);
}

void GlimTaskBarIcon::OnStartAtLoginUpdateUI(wxUpdateUIEvent& event)
{
    event.Check(AutostartEntry::Starts(AutostartEntry::Here()));
}

void GlimTaskBarIcon::OnDateFormat(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (m_panel)
        m_panel->SetDateFormat(id == ID_TRAY_DATE_DMY   ? DATE_DMY
                               : id == ID_TRAY_DATE_MDY ? DATE_MDY
                                                        : DATE_YMD);
}

void GlimTaskBarIcon::OnCopyDateTime(wxCommandEvent& event)
{
    // The panel makes the texts, so both menus copy the same.
    Queue(m_panel, event.GetId() == ID_TRAY_COPY_DATETIME ? ID_COPY_DATETIME : ID_COPY_ISO_DATETIME);
}

void GlimTaskBarIcon::OnStopwatch(wxCommandEvent& WXUNUSED(event))
{
    Queue(TopWindow(), ID_STOPWATCH);
}

void GlimTaskBarIcon::OnSave(wxCommandEvent& WXUNUSED(event))
{
    Queue(TopWindow(), wxID_SAVE);
}

void GlimTaskBarIcon::OnReload(wxCommandEvent& WXUNUSED(event))
{
    Queue(TopWindow(), wxID_REVERT_TO_SAVED);
}

void GlimTaskBarIcon::OnDefaultPreferences(wxCommandEvent& WXUNUSED(event))
{
    Queue(TopWindow(), ID_DEFAULT_PREFERENCES);
}

void GlimTaskBarIcon::OnExit(wxCommandEvent& WXUNUSED(event))
{
    if (wxWindow* top = TopWindow())
        top->Close(false);
}

void GlimTaskBarIcon::SettingsChanged()
{
    if (m_indicator)
        m_indicator->UpdateMarks();
}

void GlimTaskBarIcon::OnLeftDoubleClick(wxTaskBarIconEvent& WXUNUSED(event))
{
    RaiseClock();
}

void GlimTaskBarIcon::RaiseClock()
{
    wxWindow* top = TopWindow();
    // Raising shows a hidden window on this toolkit; a hidden clock stays hidden.
    if (top && top->IsShown())
        top->Raise();
}

void GlimTaskBarIcon::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    wxMenuItem* item = m_shownMenu && m_panel ? m_shownMenu->FindItem(id) : nullptr;
    if (!item || id == ID_TRAY_STOPWATCH)
    {
        event.Skip();
        return;
    }
    const ClockSettings& s = m_panel->m_settings;
    if (id == ID_TRAY_STAY_ON_TOP)
        item->Check(s.stayOnTop);
    else if (id == ID_TRAY_ALL_WORKSPACES)
        item->Check(s.allWorkspaces);
    else if (id == ID_TRAY_KEEP_BELOW)
        item->Check(s.keepBelow);
    // A radio item is cleared by checking its neighbour, never directly.
    else if (id >= ID_TRAY_DATE_DMY ? s.dateFormat == id - ID_TRAY_DATE_DMY
                                    : s.frameStyle == id - ID_TRAY_FRAME_MOVABLE)
        item->Check(true);
}
