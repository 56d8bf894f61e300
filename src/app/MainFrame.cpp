#include "app/MainFrame.h"

#include "alarms/AlarmCenter.h"
#include "app/logic/AutostartEntry.h"
#include "app/ClockHost.h"
#include "common/ClipboardText.h"
#include "common/CommandIds.h"
#include "common/CommandMenu.h"
#include "app/DateTimeText.h"
#include "app/logic/FrameStyleParts.h"
#include "app/GlimPanel.h"
#include "app/logic/MonitorFit.h"
#include "app/PreferencesStore.h"
#include "app/SeeThrough.h"
#include "app/LayerSurfacePlace.h"
#include "app/ManagedWindowPlace.h"
#include "common/AboutDialog.h"
#include "common/Accessibility.h"
#include "common/CheckUpdates.h"
#include "common/ProgramText.h"
#include "common/ZoneDatabase.h"
#include "app/ZoneDialog.h"
#include "common/Resources.h"
#include "common/WindowIcons.h"
#include "common/logic/PointerScope.h"
#include "common/logic/ProgramIdentity.h"
#include "common/logic/SystemZone.h"
#include "common/VendorServer.h"
#include "common/logic/VersionCompare.h"
#include "display/logic/ClockFaceTubes.h"
#include "display/logic/TubeLayout.h"
#include "tray/GlimTaskBarIcon.h"
#include "stopwatch/StopwatchDlg.h"

#include <wx/accel.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <utility>

namespace
{
ClockFaceTubes::Shape FaceShape(const ClockSettings& settings)
{
    return {settings.twelveHour, settings.showSeconds};
}

MonitorFit::Rect MonitorRect(const wxRect& r)
{
    return {r.x, r.y, r.width, r.height};
}
}  // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    // Every menu's commands: CommandMenu says which call each one makes.
    EVT_MENU_RANGE(ID_FIRST_COMMAND, ID_LAST_COMMAND, MainFrame::OnCommand)
    EVT_MENU(wxID_SAVE, MainFrame::OnCommand)
    EVT_MENU(wxID_REVERT_TO_SAVED, MainFrame::OnCommand)
    EVT_MENU(wxID_ABOUT, MainFrame::OnCommand)
    EVT_MENU(wxID_EXIT, MainFrame::OnCommand)
    EVT_UPDATE_UI_RANGE(ID_FIRST_COMMAND, ID_LAST_COMMAND, MainFrame::OnUpdateCommand)
    EVT_MENU(ID_SYSMENU_ABOUT, MainFrame::OnSystemMenuAbout)
    EVT_ACTIVATE(MainFrame::OnActivate)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_SHOW(MainFrame::OnShow)
    EVT_MENU(wxID_REFRESH, MainFrame::OnRedraw)
    EVT_SIZE(MainFrame::OnSize)
    EVT_DISPLAY_CHANGED(MainFrame::OnDisplayChanged)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(ClockHost& host, int index, MainFrame* copyOf)
    : m_panel(nullptr),
      m_shownSecond(-1),
      m_spokenMinute(-1),
      m_versionFile(wxString::FromUTF8(VendorServer::VersionFile())),
      m_updateCheck(nullptr),
      m_closeAfterCheck(false),
      m_fitRows(false),
      m_centre(CENTRE_NONE),
      m_monitorWatch(this),
      m_host(host),
      m_index(index)
{
    // The one setting whose first value is not its factory value.
    ClockSettings first;
    first.dateFormat = GlimPanel::LocaleDateFormat();
    m_state.Set(first);
    if (!CreateControls())
        return;
    WindowIcons::Set(this, Resources::IconPictures("programicon"));
    SetLabel(ProgramText::Name());
    if (copyOf)
    {
        // Beside the clock it came from, as large, set as it is.
        m_state.Set(copyOf->m_state.Settings());
        const wxRect from = copyOf->m_place->Shown();
        m_place->Restore({from.GetRight() + 1 + from.height / 8, from.y, from.width, from.height},
                         m_state.Settings().frameStyle);
    }
    else
        m_state.Set(LoadPreferences());
    // The title and the tray's names, before the window is shown.
    m_state.Take(ClockSettings::NAMING);
    ApplyZoneAndName();
}

bool MainFrame::HoldBackClickThrough()
{
    // A clock that clicks pass through, with no menu left to turn that off,
    // could only be ended: it takes clicks, keeping the saved choice.
    if (!m_state.Settings().clickThrough || ClickThroughWayBack())
        return false;
    m_notifier.Show(ProgramText::Name(),
                    _("Click Through is off for now: there is no tray icon to turn it off "
                      "from."),
                    wxICON_INFORMATION);
    return true;
}

bool MainFrame::ClickThroughWayBack() const
{
    const GlimTaskBarIcon* tray = m_host.Tray();
    return tray && tray->Reachable();
}

MainFrame::~MainFrame()
{
    m_host.Closed(*this);
}

bool MainFrame::CreateControls()
{
    const long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP |
                       wxFRAME_TOOL_WINDOW | wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL;
    if (!Create(nullptr, wxID_ANY, ProgramText::Name(), wxDefaultPosition, wxDefaultSize, style,
                "frame"))
        return false;
    // Now or never: the window is not shown yet.
    m_place = LayerSurfacePlace::Make(this);
    if (!m_place)
        m_place = std::make_unique<ManagedWindowPlace>(this);
    // Explicit attributes spare the redraw of every second a theme lookup.
    SetFont(*wxNORMAL_FONT);
    SetForegroundColour(*wxWHITE);
    SetBackgroundColour(*wxBLACK);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new GlimPanel(this, m_state);
    m_panel->SetMinSize(wxSize(305, 62));
    m_panel->UsePlace(m_place.get());
    m_seeThrough = std::make_unique<SeeThrough>(this, [this] {
        if (GlimTaskBarIcon* tray = m_host.Tray())
            tray->SettingsChanged();
    });
    sizer->Add(m_panel, 1, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    Layout();
    sizer->Fit(this);

    // The menus show these keys beside their stock items, so they must work.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'S', wxID_SAVE}, {wxACCEL_CTRL, 'Q', wxID_EXIT}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    return true;
}

void MainFrame::DrawClockFace(const wxDateTime& now)
{
    // The buffer outlives a drawing while its size and scale hold, so a new
    // second redraws only the tubes whose digit changed, usually one.
    if (!m_panel->BufferIsCurrent())
        m_panel->CreateBuffer();
    // Once a second is often enough to notice a new system zone; the copies
    // and the spoken time read local time in the zone looked at here.
    SystemZone::Follow();
    const ZoneTime shown = ClockTime(now);
    m_shownSecond = now.GetTicks();
    TellTime(now);

    // Without seconds, a second that leaves the minute as it was changes no
    // tube, and nothing is drawn.
    const ClockSettings& settings = m_state.Settings();
    const ClockFaceTubes::Shape shape = FaceShape(settings);
    const TubeLayout layout =
        ClockFaceTubes::Layout(m_panel->BufferSize().x, m_tubes.m_digitWidth,
                               m_tubes.m_separatorWidth, m_tubes.m_tubeHeight, shape);
    const ClockFaceTubes::Moment moment{shown.hour,  shown.minute, shown.second,
                                        shown.day,   shown.month,  shown.year};
    const int border = m_place->Chrome(settings.frameStyle).borderWidth;
    PlotPanel::Drawing drawing(*m_panel);
    if (m_panel->DrawCells(ClockFaceTubes::Cells(moment, settings.dateFormat, layout, shape),
                           [this](int glyph) -> const wxBitmap& { return m_tubes.Picture(glyph); },
                           border, *wxBLACK))
    {
        m_panel->DrawBorder(border);
        Refresh(true);
    }
}

void MainFrame::TellTime(const wxDateTime& now)
{
    // The face is pixels. Once a minute is enough, and a description rather
    // than the name: a screen reader reads it when asked, and does not speak
    // up every minute.
    const time_t minute = now.GetTicks() / 60;
    if (minute == m_spokenMinute)
        return;
    m_spokenMinute = minute;
    Accessibility::SetDescription(
        this, FormatSpokenDateTime(ClockTime(now), m_state.Settings().twelveHour));
}

ZoneTime MainFrame::ClockTime(const wxDateTime& moment)
{
    const wxLongLong ticks = moment.GetValue() / 1000;
    const std::int64_t utc = ticks.GetValue() - (moment.GetValue() % 1000 < 0 ? 1 : 0);
    if (m_shownZone.empty())
        return ZoneTime::System(utc);
    return ZoneTime::In(m_shownZone, &m_host.Zones(), utc);
}

void MainFrame::ApplyZoneAndName()
{
    const ClockSettings& settings = m_state.Settings();
    const std::string& zone = settings.timeZone;
    // Only a zone of the clock's own loads the rules.
    const ZoneFallback::Outcome outcome =
        m_zoneFallback.Check(zone, !zone.empty() && m_host.Zones().Knows(zone));
    m_shownZone = outcome.system ? std::string() : zone;
    if (outcome.tell)
        m_notifier.Show(ProgramText::Name(),
                        wxString::Format(_("The time zone %s is not known on this system. The "
                                           "clock shows the system time zone instead."),
                                         wxString::FromUTF8(zone)),
                        wxICON_WARNING);
    // The title is also what screen readers call the window.
    const wxString app = ProgramText::Name();
    const wxString name = wxString::FromUTF8(settings.clockName);
    SetTitle(name.empty() ? app : name + " - " + app);
    m_host.Used(*this);  // the tray's tooltip and menu name every clock
}

void MainFrame::ApplyFrameStyle(FrameStyle frameStyle)
{
    // Each change is its own read-modify-write of the style word.
    const auto change = [this](long clear, long set) {
        SetWindowStyleFlag((GetWindowStyleFlag() & ~clear) | set);
    };
    switch (frameStyle)
    {
        case FRAME_STANDARD:
            change(wxCAPTION, 0);
            change(wxBORDER_MASK, 0);
            change(0, wxRESIZE_BORDER);
            break;
        case FRAME_NONE:
            change(wxCAPTION | wxRESIZE_BORDER, 0);
            change(wxBORDER_MASK, 0);
            change(0, wxBORDER_SIMPLE);
            break;
        default:
            change(wxBORDER_MASK, 0);
            change(0, wxCAPTION | wxRESIZE_BORDER);
            break;
    }
    // The style word alone does not redecorate a window on every port.
    m_place->ApplyFrameStyle(frameStyle);
}

void MainFrame::FitHeightToRows()
{
    const wxSize buffer = m_panel->BufferSize();
    const TubeLayout::Fit fit =
        ClockFaceTubes::FitRows(buffer.x, buffer.y, m_tubes.m_digitWidth, m_tubes.m_separatorWidth,
                                m_tubes.m_tubeHeight, FaceShape(m_state.Settings()));
    if (fit.rows > 0)
        m_place->SetClientSize(wxSize(buffer.x, fit.clientHeight));
}

void MainFrame::Exit()
{
    m_host.CloseAll();
}

void MainFrame::OnCommand(wxCommandEvent& event)
{
    if (!CommandMenu::Run(event.GetId(), *this))
        event.Skip();
}

void MainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    // The context menu's; the tray's menus ask the clock themselves.
    wxMenu* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    if (!CommandMenu::Update(event, menu ? menu : m_panel->Menu(), CommandMenu::CONTEXT, *this))
        event.Skip();
}

void MainFrame::OnSystemMenuAbout(wxCommandEvent& WXUNUSED(event))
{
    About();
}

wxWindow* MainFrame::Window()
{
    return this;
}

const ClockSettings& MainFrame::Settings() const
{
    return m_state.Settings();
}

void MainFrame::Pick(ClockSettings::Item item)
{
    m_state.Pick(item);
    m_panel->PostRefresh();
}

bool MainFrame::Offers(ClockSettings::Item item, bool ownMenu) const
{
    if (ClockSettings::PlacesWindow(item))
        return m_place->Offers(item);
    // Without a tray icon or status item, this clock's own menu could not
    // be reached to turn click-through off again; those menus always can.
    if (item == ClockSettings::Item::CLICK_THROUGH)
        return !ownMenu || ClickThroughWayBack();
    return true;
}

bool MainFrame::Blends() const
{
    return m_seeThrough->Blends();
}

void MainFrame::CopyLocal()
{
    ClipboardText::Put(FormatLocalDateTime(ClockTime(wxDateTime::UNow())));
}

void MainFrame::CopyIso()
{
    ClipboardText::Put(FormatIsoDateTime(ClockTime(wxDateTime::UNow())));
}

void MainFrame::About()
{
    AboutDialog dlg(this, ProgramText::Name(), ProgramText::VersionLine(), ProgramText::Copyright(),
                    ProgramText::Licence(), ProgramText::ExtraInfo(), ProgramText::ImageCredit());
    dlg.ShowModal();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    // The compositor takes a layer surface away with its output, and asks
    // the window to close: the clock goes to another output instead.
    if (m_place->ClosedWithOutput() && event.CanVeto())
    {
        event.Veto();
        KeepInSight();
        return;
    }
    if (m_updateCheck)
    {
        // The update check runs inside this window's handler, further down
        // the stack: destroying the window now would pull it out from under
        // that handler. It ends at once and closes the window on its way out.
        // Its question may be open, waiting for an answer that would never
        // come: it goes too, as if declined.
        m_closeAfterCheck = true;
        m_updateCheck->Abandon();
        if (event.CanVeto())
            event.Veto();
        if (m_modalDialogs.AnyOpen())
            m_modalDialogs.CloseAllThen([] {});
        return;
    }
    // A modal dialog (ours, or a message box) runs its loop on the stack of
    // whoever opened it, often a handler of this window: destroying the
    // window now would pull it out from under them. The dialogs are closed
    // first, and the window once they have all returned.
    if (m_modalDialogs.AnyOpen())
    {
        if (event.CanVeto())
            event.Veto();
        m_modalDialogs.CloseAllThen([this] { Close(true); });
        return;
    }
    event.Skip();
}

void MainFrame::OnCharHook(wxKeyEvent& event)
{
    // The keyboard's ways to the context menu, for a clock focused without a mouse.
    const int key = event.GetKeyCode();
    if (key == WXK_MENU || key == WXK_WINDOWS_MENU ||
        (key == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT))
    {
        m_panel->ShowMenuAtCorner();
        return;
    }
    event.Skip();
}

void MainFrame::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        Raise();
        m_panel->ForgetCells();
        DrawClockFace(m_host.Now());
        // See-through takes only on a window the toolkit has realized.
        m_state.Touch(ClockSettings::SEE_THROUGH);
        m_panel->PostRefresh();
        Refresh(true);
    }
    event.Skip();
}

bool MainFrame::Show(bool show)
{
    // The window manager takes the window on as it was saved, rather than
    // with the state it was created with: the first redraw, queued from the
    // showing, may reach a window manager that has not taken it on yet.
    // A style other than the one the window is created with is then fitted
    // to whole rows by the first redraw, as a menu's choice of it would be.
    // A window the window manager meets afresh is told where to be.
    if (show && !IsShown() &&
        Apply(m_state.Take() | ClockSettings::WINDOW_PLACE | ClockSettings::CHIME))
        m_fitRows = true;
    return wxFrame::Show(show);
}

bool MainFrame::Apply(unsigned changes)
{
    const ClockSettings& settings = m_state.Settings();
    if (changes & ClockSettings::NAMING)
        ApplyZoneAndName();
    if (changes & ClockSettings::WINDOW_PLACE)
    {
        const long style = GetWindowStyleFlag();
        SetWindowStyleFlag(settings.stayOnTop ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
        m_place->ApplyDesktopPlace(settings.allWorkspaces, settings.keepBelow);
    }
    if (changes & ClockSettings::SEE_THROUGH)
    {
        m_seeThrough->SetClickThrough(settings.clickThrough && ClickThroughWayBack());
        // Kept where nothing blends, for a compositor that starts later.
        m_seeThrough->SetOpacity(settings.opacity);
    }
    if (changes & ClockSettings::CHIME)
        m_host.ChimeChanged();
    if (!(changes & ClockSettings::FRAME_STYLE))
        return false;
    ApplyFrameStyle(settings.frameStyle);
    return true;
}

void MainFrame::OnRedraw(wxCommandEvent& WXUNUSED(event))
{
    const unsigned changes = m_state.Take();
    if (Apply(changes) || std::exchange(m_fitRows, false))
    {
        Refresh(true);
        Update();
        FitHeightToRows();
        // A reset centres the window here, and again whenever the window
        // manager then changes the frame around it, until the next restyle.
        m_centre = m_centre == CENTRE_ON_RESTYLE ? CENTRE_ON_NEW_FRAME : CENTRE_NONE;
        if (m_centre == CENTRE_ON_NEW_FRAME)
        {
            m_centredFrame = Decorations();
            m_place->Centre();
        }
    }
    else if (changes & ClockSettings::TIME_ROW)
    {
        // The afternoon lamp widens a time row with seconds, so its rows
        // grow shorter: the window keeps to whole rows.
        FitHeightToRows();
    }
    // Every change of the settings, from whichever menu or file, comes here.
    if (GlimTaskBarIcon* tray = m_host.Tray(); tray && changes)
        tray->SettingsChanged();
    // Whatever changed, the whole face is drawn again, and told again.
    m_spokenMinute = -1;
    m_panel->ForgetCells();
    DrawClockFace(m_host.Now());
}

wxSize MainFrame::Decorations() const
{
    return GetSize() - GetClientSize();
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    if (m_centre == CENTRE_ON_NEW_FRAME && Decorations() != m_centredFrame)
    {
        m_centredFrame = Decorations();
        m_place->Centre();
    }
    event.Skip();
}

// A clock on a monitor that went away comes back where it can be seen.
void MainFrame::OnDisplayChanged(wxDisplayChangedEvent& event)
{
    KeepInSight();
    event.Skip();
}

void MainFrame::KeepInSight()
{
    // A window not yet shown takes the place loading the preferences gave it.
    if (!IsShown())
        return;
    const wxRect outer = m_place->Shown();
    const MonitorFit::Placement fit =
        MonitorFit::InSight({}, MonitorRect(outer), MonitorWatch::Monitors());
    // A window whose output went is put on one that is there.
    if (fit == MonitorFit::Placement() && !m_place->OutputGone())
        return;
    if (fit.Sized())
        m_place->SetOuterSize(wxSize(fit.width, fit.height), m_state.Settings().frameStyle);
    m_place->MoveTo(
        wxPoint(fit.left != -1 ? fit.left : outer.x, fit.top != -1 ? fit.top : outer.y));
}

bool MainFrame::Tick(const wxDateTime& now)
{
    // Any other second than the one shown, not only the next: the wall clock
    // may have been stepped, by whole minutes or back.
    if (now.GetTicks() == m_shownSecond)
        return false;
    DrawClockFace(now);
    return true;
}

PreferencesStore::Clock MainFrame::Saved() const
{
    return {m_state.Settings(), m_place->Saved()};
}

wxString MainFrame::Label() const
{
    const ClockSettings& settings = m_state.Settings();
    return wxString::FromUTF8(!settings.clockName.empty() ? settings.clockName
                                                          : settings.timeZone);
}

bool MainFrame::Chimes() const
{
    return m_state.Settings().hourlyChime;
}

void MainFrame::NewClock()
{
    m_host.NewClock(*this);
}

void MainFrame::CloseClock()
{
    Close(false);
}

void MainFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        m_host.Used(*this);
    event.Skip();
}

void MainFrame::LookForUpdate()
{
    // The download lets events through, this very command among them.
    if (m_updateCheck)
        return;
    CheckUpdates check(m_versionFile);
    {
        const PointerScope<CheckUpdates> running(m_updateCheck, check);
        CheckForUpdate(check);
    }
    if (m_closeAfterCheck)
        Close(true);
}

void MainFrame::CheckForUpdate(CheckUpdates& check)
{
    wxString latest;
    if (!check.GetVersion(ProgramText::Name(), latest))
    {
        if (!check.Abandoned())
            wxLogMessage("%s", _("No updates found."));
        return;
    }
    switch (VersionCompare::Compare(ProgramIdentity::Version(), latest.utf8_string()))
    {
        case VersionCompare::UP_TO_DATE:
            wxLogMessage(_("%s is up to date."), ProgramText::Name());
            break;
        case VersionCompare::NEWER:
            OfferUpdate(latest);
            break;
        case VersionCompare::NOT_A_NUMBER:
            wxLogMessage("%s", _("No updates found."));
            break;
    }
}

void MainFrame::OfferUpdate(const wxString& latest)
{
    wxMessageDialog question(
        this,
        wxString::Format(
            _("A newer version of %s (%s) is available.\n\nDo you want to go online to download it?\n"),
            ProgramText::Name(), latest),
        _("Update Available"), wxYES_NO);
    question.SetIcon(Resources::Icon("programicon"));
    if (question.ShowModal() == wxID_YES)
        wxLaunchDefaultBrowser(ProgramText::WebPage());
}

bool MainFrame::CanLookForUpdate() const
{
    return !m_updateCheck;
}

ClockSettings MainFrame::LoadPreferences()
{
    ClockSettings settings = m_state.Settings();
    MonitorFit::Placement place = PreferencesStore::Load(settings, m_index);
    // A place saved while another monitor was attached, or before a change
    // of resolution, may lie where no monitor is now. Sizes are outer sizes,
    // as saved, so frames reported late or not at all do not matter. Without
    // a saved position, the window manager places the window.
    if (place.left != -1 || place.top != -1)
        place = MonitorFit::InSight(place, MonitorRect(m_place->Saved()), MonitorWatch::Monitors());
    m_place->Restore(place, settings.frameStyle);
    return settings;
}

void MainFrame::Save()
{
    const PreferencesStore::SaveResult result = m_host.SaveAll();
    if (result == PreferencesStore::SAVED)
    {
        m_notifier.Show("Glimclock", _("Preferences saved."), wxICON_INFORMATION);
        return;
    }
    static const char* const kCodes[] = {"", "E1", "E2", "E3", "E4"};
    m_notifier.Show(ProgramText::Name(),
                    wxString::Format(_("Unable to save preferences. (%s)"), kCodes[result]),
                    wxICON_WARNING);
}

void MainFrame::Reset()
{
    m_state.Renew(ClockSettings());
    m_place->SetClientSize(wxSize(305, 62));
    m_panel->CreateBuffer();
    // The frame the window gets back is not in place yet: centring waits
    // for the restyle.
    m_centre = CENTRE_ON_RESTYLE;
    m_panel->PostRefresh();
}

void MainFrame::Reload()
{
    m_state.Renew(LoadPreferences());
    // The panel takes the reloaded size now, so the rows are fitted to it
    // rather than to the size the window had.
    Layout();
    m_panel->CreateBuffer();
    m_panel->PostRefresh();
}

void MainFrame::OpenStopwatch()
{
    StopwatchDlg dialog(this, _("Stopwatch"));
    dialog.ShowModal();
    // Some window managers leave the keyboard nowhere when a dialog goes:
    // it comes back to the clock, whatever closed the stopwatch.
    if (IsShown())
        Raise();
}

void MainFrame::OpenTimer()
{
    if (AlarmCenter* alarms = m_host.Alarms())
        alarms->OpenTimer(this);
}

void MainFrame::OpenAlarms()
{
    AlarmCenter* alarms = m_host.Alarms();
    if (!alarms)
        return;
    alarms->OpenAlarms(this);
    m_host.AlarmsChanged();
    if (IsShown())
        Raise();
}

void MainFrame::ToggleStartAtLogin()
{
    const AutostartEntry::Places places = AutostartEntry::Here();
    wxString path;
    wxGetEnv("PATH", &path);
    const std::string failure = AutostartEntry::Set(
        places, !AutostartEntry::Starts(places),
        AutostartEntry::Command(AutostartEntry::RunningProgram(), path.utf8_str()));
    if (!failure.empty())
        wxMessageBox(wxString::Format(_("Unable to change Start at Login.\n\n%s"),
                                      wxString::FromUTF8(failure)),
                     ProgramText::Name(), wxOK | wxICON_WARNING, this);
    if (GlimTaskBarIcon* tray = m_host.Tray())
        tray->SettingsChanged();
}

bool MainFrame::StartsAtLogin() const
{
    return AutostartEntry::Starts(AutostartEntry::Here());
}

void MainFrame::ChooseZone()
{
    ClockSettings settings = m_state.Settings();
    ZoneDialog dialog(this, m_host.Zones(), settings.timeZone, settings.clockName);
    if (dialog.ShowModal() == wxID_OK)
    {
        settings.timeZone = dialog.Zone();
        settings.clockName = dialog.Name();
        m_state.Set(settings);
        m_panel->PostRefresh();
    }
    if (IsShown())
        Raise();
}
