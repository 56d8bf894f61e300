#include "tray/GlimTaskBarIcon.h"

#include "common/ClockCommands.h"
#include "common/CommandIds.h"
#include "common/CommandMenu.h"
#include "common/logic/ProgramIdentity.h"
#include "tray/logic/IconSizes.h"
#include "tray/StatusItem.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <sstream>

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
    wxMenu& Menu() { return *m_menu; }

private:
    GlimTaskBarIcon& m_owner;
    wxDialog m_host;
    std::unique_ptr<wxMenu> m_menu;
    StatusItem m_item;  // before the menu it shows goes
};

wxBEGIN_EVENT_TABLE(GlimTaskBarIcon, wxTaskBarIcon)
    EVT_MENU_RANGE(ID_FIRST_COMMAND, ID_LAST_COMMAND, GlimTaskBarIcon::OnCommand)
    EVT_MENU(wxID_SAVE, GlimTaskBarIcon::OnCommand)
    EVT_MENU(wxID_REVERT_TO_SAVED, GlimTaskBarIcon::OnCommand)
    EVT_MENU(wxID_EXIT, GlimTaskBarIcon::OnExit)
    EVT_UPDATE_UI_RANGE(ID_FIRST_COMMAND, ID_LAST_COMMAND, GlimTaskBarIcon::OnUpdateUI)
    EVT_TASKBAR_LEFT_DCLICK(GlimTaskBarIcon::OnLeftDoubleClick)
    EVT_MENU_RANGE(ID_FIRST_CLOCK, ID_LAST_CLOCK, GlimTaskBarIcon::OnChooseClock)
    EVT_UPDATE_UI_RANGE(ID_FIRST_CLOCK, ID_LAST_CLOCK, GlimTaskBarIcon::OnUpdateClock)
wxEND_EVENT_TABLE()

GlimTaskBarIcon::GlimTaskBarIcon()
    : wxTaskBarIcon(wxTBI_DEFAULT_TYPE),
      m_shownSize(0),
      m_clock(nullptr),
      m_traySlot([this](int slot) {
          // Not from inside the toolkit's layout pass: a new picture asks
          // for another one.
          CallAfter([this, slot] { ShowIconFor(slot); });
      })
{
}

GlimTaskBarIcon::~GlimTaskBarIcon() = default;

void GlimTaskBarIcon::Serve(ClockCommands* clock)
{
    m_clock = clock;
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
            m_statusItemShown = true;
            m_statusItem = std::move(item);
            m_statusItem->UpdateMarks();
            return true;
        }
    }
    // Shown even with no tray yet: the icon moves in as soon as a tray
    // host starts, as panels often do after the programs of a session.
    const wxIcon icon = IconFor(m_traySlot.Size() ? m_traySlot.Size() : kLikelySlot);
    const bool shown = SetIcon(icon, Tooltip());
    if (shown)
        m_shownSize = icon.GetWidth();
    m_traySlot.Attach();
    return shown && IsAvailable();
}

bool GlimTaskBarIcon::Reachable() const
{
    return m_statusItemShown || IsAvailable();
}

wxMenu* GlimTaskBarIcon::KeepStatusItemMenu()
{
    m_statusItem = std::make_unique<StatusItemMenu>(*this);
    m_statusItem->UpdateMarks();
    return &m_statusItem->Menu();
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
    if (icon.IsOk() && icon.GetWidth() != m_shownSize && SetIcon(icon, Tooltip()))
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
    wxMenu* menu = CommandMenu::Build(CommandMenu::TRAY);
    InsertClocks(menu);
    return menu;
}

void GlimTaskBarIcon::InsertClocks(wxMenu* menu) const
{
    size_t at = 0;
    if (m_clocks.size() < 2 || !menu->FindChildItem(ID_CLOSE_CLOCK, &at))
        return;
    wxMenu* clocks = new wxMenu();
    for (size_t i = 0; i < m_clocks.size() && i < static_cast<size_t>(kListedClocks); ++i)
        clocks->AppendRadioItem(ID_FIRST_CLOCK + static_cast<int>(i),
                                wxString::Format("&%zu %s", i + 1, m_clocks[i]));
    // With the other commands on the clocks.
    menu->Insert(at + 1, ID_CLOCKS, _("&Active Clock"), clocks, _("The clock this menu acts on"));
}

void GlimTaskBarIcon::ListClocks(const std::vector<wxString>& names, int current,
                                 std::function<void(int)> choose)
{
    m_chooseClock = std::move(choose);
    m_currentClock = current;
    if (names == m_clocks)
    {
        SettingsChanged();
        return;
    }
    m_clocks = names;
    if (!m_statusItem)
        return;
    // The panel shows the kept menu as it changes: the old list goes, with
    // its separator, and the new one takes its place.
    wxMenu& menu = m_statusItem->Menu();
    if (wxMenuItem* old = menu.FindChildItem(ID_CLOCKS))
        menu.Destroy(old);
    InsertClocks(&menu);
    m_statusItem->UpdateMarks();
}

void GlimTaskBarIcon::OnChooseClock(wxCommandEvent& event)
{
    if (m_chooseClock)
        m_chooseClock(event.GetId() - ID_FIRST_CLOCK);
}

void GlimTaskBarIcon::OnUpdateClock(wxUpdateUIEvent& event)
{
    event.Check(event.GetId() - ID_FIRST_CLOCK == m_currentClock);
}

// Each command goes to the clock served, as if picked in its own menu: a
// setting at once, so the menu's marks follow; the rest once the menu has
// closed, since they open windows or work on the clipboard.
void GlimTaskBarIcon::OnCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (m_clock && CommandMenu::SettingItem(id))
        CommandMenu::Run(id, *m_clock);
    else
        Queue(Clock(), id);
}

void GlimTaskBarIcon::SetStatus(const wxString& status)
{
    if (status == m_status)
        return;
    m_status = status;
    // Only a shown icon takes a new tooltip; a hidden one gets it when shown.
    if (m_shownSize > 0 && IsIconInstalled())
        SetIcon(IconFor(m_shownSize), Tooltip());
}

wxString GlimTaskBarIcon::Tooltip() const
{
    return m_status.empty() ? m_tooltip : m_tooltip + "\n" + m_status;
}

void GlimTaskBarIcon::SetTooltip(const wxString& tooltip)
{
    if (tooltip == m_tooltip)
        return;
    m_tooltip = tooltip;
    if (m_shownSize > 0 && IsIconInstalled())
        SetIcon(IconFor(m_shownSize), Tooltip());
}

void GlimTaskBarIcon::OnExit(wxCommandEvent& WXUNUSED(event))
{
    // The clock's own Exit, which ends every clock of the program.
    if (m_clock)
        m_clock->Exit();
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

wxWindow* GlimTaskBarIcon::Clock() const
{
    return m_clock ? m_clock->Window() : nullptr;
}

void GlimTaskBarIcon::RaiseClock()
{
    wxWindow* top = Clock();
    // Raising shows a hidden window on this toolkit; a hidden clock stays hidden.
    if (top && top->IsShown())
        top->Raise();
}

// The popup menu and the status item's menu each ask for their own marks,
// which the clock served gives.
void GlimTaskBarIcon::OnUpdateUI(wxUpdateUIEvent& event)
{
    wxMenu* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    if (!m_clock || !menu || !CommandMenu::Update(event, menu, CommandMenu::TRAY, *m_clock))
        event.Skip();
}
