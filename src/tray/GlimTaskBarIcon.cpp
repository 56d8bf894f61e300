#include "tray/GlimTaskBarIcon.h"

#include "common/CommandIds.h"
#include "app/logic/AutostartEntry.h"
#include "common/CommandMenu.h"
#include "common/logic/ClockSettings.h"
#include "common/logic/ProgramIdentity.h"
#include "tray/logic/IconSizes.h"
#include "tray/StatusItem.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <sstream>

// One translation unit, so the order of allocation is the order written here.
const int ID_TRAY_FRAME_MOVABLE = wxNewId();
const int ID_TRAY_FRAME_STANDARD = wxNewId();
const int ID_TRAY_FRAME_NONE = wxNewId();
const int ID_TRAY_STAY_ON_TOP = wxNewId();
const int ID_TRAY_ALL_WORKSPACES = wxNewId();
const int ID_TRAY_KEEP_BELOW = wxNewId();
const int ID_TRAY_STOPWATCH = wxNewId();
const int ID_TRAY_DATE_DMY = wxNewId();
const int ID_TRAY_DATE_MDY = wxNewId();
const int ID_TRAY_DATE_YMD = wxNewId();
const int ID_TRAY_COPY_DATETIME = wxNewId();
const int ID_TRAY_COPY_ISO_DATETIME = wxNewId();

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

const CommandMenu::Ids& TrayIds()
{
    static const CommandMenu::Ids ids{
        {ID_TRAY_FRAME_MOVABLE, ID_TRAY_FRAME_STANDARD, ID_TRAY_FRAME_NONE, ID_TRAY_STAY_ON_TOP,
         ID_TRAY_ALL_WORKSPACES, ID_TRAY_KEEP_BELOW, ID_TRAY_DATE_DMY, ID_TRAY_DATE_MDY, ID_TRAY_DATE_YMD},
        ID_TRAY_COPY_DATETIME,
        ID_TRAY_COPY_ISO_DATETIME,
        ID_TRAY_STOPWATCH};
    return ids;
}

wxString ProgramName()
{
    return wxString::FromUTF8(ProgramIdentity::Name());
}
}  // namespace

// The menu of a status item that the panel shows: the panel keeps a copy of
// it, so it lives as long as the item and its marks follow every change of
// the settings. Its commands reach the icon through a hidden dialog, as those
// of the popup menu do (see PopupMenu).
class GlimTaskBarIcon::StatusItemMenu
{
public:
    explicit StatusItemMenu(GlimTaskBarIcon& owner)
        : m_owner(owner),
          m_host(nullptr, wxID_ANY, wxString()),
          m_menu(owner.CreatePopupMenu()),
          m_item([&owner] { owner.RaiseClock(); })
    {
        m_host.PushEventHandler(&owner);
        m_menu->SetInvokingWindow(&m_host);
    }
    ~StatusItemMenu()
    {
        m_menu->SetInvokingWindow(nullptr);
        m_host.PopEventHandler();
    }

    bool Show(const wxIconBundle& icons) { return m_item.Show(icons, ProgramName(), *m_menu); }
    void UpdateMarks() { m_menu->UpdateUI(&m_owner); }

private:
    GlimTaskBarIcon& m_owner;
    wxDialog m_host;
    std::unique_ptr<wxMenu> m_menu;
    StatusItem m_item;  // before the menu it shows goes
};

wxBEGIN_EVENT_TABLE(GlimTaskBarIcon, wxTaskBarIcon)
    // Before the settings' range, which holds it too.
    EVT_MENU(ID_TRAY_STOPWATCH, GlimTaskBarIcon::OnStopwatch)
    EVT_MENU_RANGE(ID_TRAY_FRAME_MOVABLE, ID_TRAY_DATE_YMD, GlimTaskBarIcon::OnSetting)
    EVT_MENU(ID_DEFAULT_PREFERENCES, GlimTaskBarIcon::OnDefaultPreferences)
    EVT_MENU(ID_START_AT_LOGIN, GlimTaskBarIcon::OnStartAtLogin)
    EVT_UPDATE_UI(ID_START_AT_LOGIN, GlimTaskBarIcon::OnStartAtLoginUpdateUI)
    EVT_MENU_RANGE(ID_TRAY_COPY_DATETIME, ID_TRAY_COPY_ISO_DATETIME, GlimTaskBarIcon::OnCopyDateTime)
    EVT_UPDATE_UI_RANGE(ID_TRAY_FRAME_MOVABLE, ID_TRAY_DATE_YMD, GlimTaskBarIcon::OnUpdateUI)
    EVT_TASKBAR_LEFT_DCLICK(GlimTaskBarIcon::OnLeftDoubleClick)
    EVT_MENU(wxID_SAVE, GlimTaskBarIcon::OnSave)
    EVT_MENU(wxID_REVERT_TO_SAVED, GlimTaskBarIcon::OnReload)
    EVT_MENU(wxID_EXIT, GlimTaskBarIcon::OnExit)
wxEND_EVENT_TABLE()

GlimTaskBarIcon::GlimTaskBarIcon()
    : wxTaskBarIcon(wxTBI_DEFAULT_TYPE),
      m_shownSize(0),
      m_panel(nullptr),
      m_settings(nullptr),
      m_traySlot([this](int slot) {
          // Not from inside the toolkit's layout pass: a new picture asks
          // for another one.
          CallAfter([this, slot] { ShowIconFor(slot); });
      })
{
}

GlimTaskBarIcon::~GlimTaskBarIcon() = default;

void GlimTaskBarIcon::Serve(wxWindow* panel, const ClockSettings* settings)
{
    m_panel = panel;
    m_settings = settings;
}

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
    if (StatusItem::HostAvailable())
    {
        wxIconBundle icons;
        for (const char* const* xpm : m_pictures)
            icons.AddIcon(wxIcon(xpm));
        auto item = std::make_unique<StatusItemMenu>(*this);
        if (item->Show(icons))
        {
            m_statusItem = std::move(item);
            m_statusItem->UpdateMarks();
            return true;
        }
    }
    // Shown even with no tray yet: the icon moves in as soon as a tray
    // host starts, as panels often do after the programs of a session.
    const wxIcon icon = IconFor(m_traySlot.Size() ? m_traySlot.Size() : kLikelySlot);
    const bool shown = SetIcon(icon, m_tooltip);
    if (shown)
        m_shownSize = icon.GetWidth();
    m_traySlot.Attach();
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
    wxMenu* menu = new wxMenu();
    CommandMenu::AppendShared(menu, TrayIds());
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, wxString::Format(_("E&xit %s"), ProgramName()));
    return menu;
}

// The panel's own item does the change, as if picked in the panel's menu.
void GlimTaskBarIcon::OnSetting(wxCommandEvent& event)
{
    const auto item = TrayIds().SettingItem(event.GetId());
    if (!item || !m_panel)
        return;
    wxCommandEvent pick(wxEVT_MENU, CommandMenu::ContextIds().Of(*item));
    m_panel->GetEventHandler()->ProcessEvent(pick);
}

void GlimTaskBarIcon::OnStartAtLogin(wxCommandEvent& WXUNUSED(event))
{
    Queue(Clock(), ID_START_AT_LOGIN);
}

void GlimTaskBarIcon::OnStartAtLoginUpdateUI(wxUpdateUIEvent& event)
{
    event.Check(AutostartEntry::Starts(AutostartEntry::Here()));
}

void GlimTaskBarIcon::OnCopyDateTime(wxCommandEvent& event)
{
    // The panel makes the texts, so both menus copy the same.
    Queue(m_panel, event.GetId() == ID_TRAY_COPY_DATETIME ? ID_COPY_DATETIME : ID_COPY_ISO_DATETIME);
}

void GlimTaskBarIcon::OnStopwatch(wxCommandEvent& WXUNUSED(event))
{
    Queue(Clock(), ID_STOPWATCH);
}

void GlimTaskBarIcon::OnSave(wxCommandEvent& WXUNUSED(event))
{
    Queue(Clock(), wxID_SAVE);
}

void GlimTaskBarIcon::OnReload(wxCommandEvent& WXUNUSED(event))
{
    Queue(Clock(), wxID_REVERT_TO_SAVED);
}

void GlimTaskBarIcon::OnDefaultPreferences(wxCommandEvent& WXUNUSED(event))
{
    Queue(Clock(), ID_DEFAULT_PREFERENCES);
}

void GlimTaskBarIcon::OnExit(wxCommandEvent& WXUNUSED(event))
{
    if (wxWindow* clock = Clock())
        clock->Close(false);
}

void GlimTaskBarIcon::SettingsChanged()
{
    if (m_statusItem)
        m_statusItem->UpdateMarks();
}

void GlimTaskBarIcon::OnLeftDoubleClick(wxTaskBarIconEvent& WXUNUSED(event))
{
    RaiseClock();
}

// The main window, the panel's.
wxWindow* GlimTaskBarIcon::Clock() const
{
    return m_panel ? wxGetTopLevelParent(m_panel) : nullptr;
}

void GlimTaskBarIcon::RaiseClock()
{
    wxWindow* top = Clock();
    // Raising shows a hidden window on this toolkit; a hidden clock stays hidden.
    if (top && top->IsShown())
        top->Raise();
}

// The popup menu and the status item's menu each ask for their own marks.
void GlimTaskBarIcon::OnUpdateUI(wxUpdateUIEvent& event)
{
    wxMenu* menu = wxDynamicCast(event.GetEventObject(), wxMenu);
    if (!m_settings || !CommandMenu::Mark(menu, TrayIds(), event.GetId(), *m_settings))
        event.Skip();
}
