#include "app/ClockSet.h"

#include "alarms/AlarmCenter.h"
#include "app/MainFrame.h"
#include "common/CommandIds.h"
#include "common/ProgramText.h"
#include "common/Resources.h"
#include "common/ZoneDatabase.h"
#include "tray/GlimTaskBarIcon.h"

#include <algorithm>

namespace
{
const int kTickMs = 100;
// The tick is kept a few milliseconds behind the turn of each second, so a
// new second is shown at once rather than up to a whole tick late.
const int kTickLeadMs = 3;
const int kTickSlackMs = 15;
}  // namespace

wxBEGIN_EVENT_TABLE(ClockSet, wxEvtHandler)
    EVT_TIMER(ID_CLOCK_TIMER, ClockSet::OnTimer)
wxEND_EVENT_TABLE()

ClockSet::ClockSet() : m_used(nullptr), m_tray(nullptr), m_notifier(std::make_unique<Notifier>())
{
    m_timer.SetOwner(this, ID_CLOCK_TIMER);
}

ClockSet::~ClockSet()
{
    // Clocks still open (a test's, say) go first: each tells its going.
    const std::vector<MainFrame*> clocks = m_clocks;
    for (MainFrame* clock : clocks)
        delete clock;
    m_timer.Stop();
    if (m_tray)
    {
        m_tray->RemoveIcon();
        delete m_tray;
    }
}

MainFrame* ClockSet::Open()
{
    const int clocks = PreferencesStore::Clocks();
    for (int i = 0; i < clocks; ++i)
        Keep(new MainFrame(*this, i));
    m_used = m_clocks.front();
    InstallTray();
    LoadAlarms();
    ChimeChanged();
    // Said once, however many clocks were saved so.
    for (MainFrame* clock : m_clocks)
        if (clock->HoldBackClickThrough())
            break;
    return m_clocks.front();
}

void ClockSet::LoadAlarms()
{
    m_alarms = std::make_unique<AlarmCenter>(
        nullptr,
        [](const std::vector<std::string>& lines, time_t checkedUpTo) {
            return PreferencesStore::SaveAlarms(lines, checkedUpTo) == PreferencesStore::SAVED;
        },
        [this](const wxString& title, const wxString& message) {
            if (m_notifier)
                m_notifier->Show(title, message, wxICON_INFORMATION);
        });
    time_t checkedUpTo = -1;
    const std::vector<std::string> lines = PreferencesStore::LoadAlarms(&checkedUpTo);
    m_alarms->Load(lines, checkedUpTo);
}

void ClockSet::Show()
{
    for (MainFrame* clock : m_clocks)
        clock->Show(true);
}

void ClockSet::Keep(MainFrame* clock)
{
    m_clocks.push_back(clock);
    // The tick runs from the first clock shown, however it was shown.
    clock->Bind(wxEVT_SHOW, &ClockSet::OnClockShown, this);
}

void ClockSet::OnClockShown(wxShowEvent& event)
{
    if (event.IsShown() && !m_timer.IsRunning())
        m_timer.Start(kTickMs, wxTIMER_CONTINUOUS);
    event.Skip();
}

void ClockSet::InstallTray()
{
    m_tray = new GlimTaskBarIcon();
    ServeTray();
    if (!m_tray->SetIcons(Resources::IconPictures("programicon"), ProgramText::VersionLine()))
        m_notifier->Show(_("Glimclock Warning"), _("Glimclock unable to set task bar icon."),
                        wxICON_WARNING);
}

void ClockSet::ServeTray()
{
    if (!m_tray)
        return;
    m_tray->Serve(m_used);
    wxString tooltip = ProgramText::VersionLine();
    for (const MainFrame* clock : m_clocks)
        if (!clock->Label().empty())
            tooltip += "\n" + clock->Label();
    m_tray->SetTooltip(tooltip);
    std::vector<wxString> names;
    int current = 0;
    for (size_t i = 0; i < m_clocks.size(); ++i)
    {
        names.push_back(m_clocks[i]->Label().empty() ? _("System time zone") : m_clocks[i]->Label());
        if (m_clocks[i] == m_used)
            current = static_cast<int>(i);
    }
    m_tray->ListClocks(names, current, [this](int index) { Choose(index); });
}

void ClockSet::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(m_clocks.size()))
        return;
    MainFrame* clock = m_clocks[index];
    Used(*clock);
    clock->Show(true);
    clock->Raise();
}

void ClockSet::NewClock(MainFrame& from)
{
    MainFrame* clock = new MainFrame(*this, static_cast<int>(m_clocks.size()), &from);
    Keep(clock);
    m_used = clock;
    clock->Show(true);
    ServeTray();
}

void ClockSet::CloseAll()
{
    // Each closes as its close box would close it, dialogs first.
    const std::vector<MainFrame*> clocks = m_clocks;
    for (MainFrame* clock : clocks)
        clock->Close(false);
}

PreferencesStore::SaveResult ClockSet::SaveAll()
{
    std::vector<PreferencesStore::Clock> clocks;
    for (const MainFrame* clock : m_clocks)
        clocks.push_back(clock->Saved());
    return PreferencesStore::Save(clocks);
}

void ClockSet::Used(MainFrame& clock)
{
    // Also when it is the same clock: its name may have changed.
    m_used = &clock;
    ServeTray();
}

void ClockSet::Closed(MainFrame& clock)
{
    m_clocks.erase(std::remove(m_clocks.begin(), m_clocks.end(), &clock), m_clocks.end());
    if (m_used == &clock)
        m_used = m_clocks.empty() ? nullptr : m_clocks.front();
    if (!m_clocks.empty())
    {
        ServeTray();
        ChimeChanged();
        return;
    }
    // The last clock: the icon and any popup go with it, so the program can end.
    m_timer.Stop();
    if (m_alarms)
        m_alarms->KeepNow();
    m_alarms.reset();
    m_notifier.reset();
    if (m_tray)
    {
        m_tray->RemoveIcon();
        delete m_tray;
        m_tray = nullptr;
    }
}

GlimTaskBarIcon* ClockSet::Tray()
{
    return m_tray;
}

AlarmCenter* ClockSet::Alarms()
{
    return m_alarms.get();
}

void ClockSet::ChimeChanged()
{
    if (m_alarms)
        m_alarms->SetChime(std::any_of(m_clocks.begin(), m_clocks.end(), [](const MainFrame* clock) {
            return clock->Chimes();
        }));
}

void ClockSet::AlarmsChanged()
{
    TickAlarms(Now());
}

void ClockSet::TickAlarms(const wxDateTime& now)
{
    if (m_alarms && m_alarms->Tick(now.GetTicks()) && m_tray)
        m_tray->SetStatus(m_alarms->Summary());
}

wxDateTime ClockSet::Now() const
{
    return m_timeSource ? m_timeSource() : wxDateTime::UNow();
}

int ClockSet::Realign(const wxDateTime& now)
{
    // Timers drift; bring the tick back to just after the next second.
    const int late = now.GetMillisecond(wxDateTime::Local);
    return late > kTickSlackMs ? 1000 - late + kTickLeadMs : 0;
}

ZoneDatabase& ClockSet::Zones()
{
    if (!m_zones)
        m_zones = std::make_unique<ZoneDatabase>();
    return *m_zones;
}

void ClockSet::OnTimer(wxTimerEvent& event)
{
    if (m_timer.IsOneShot())  // the realigning tick: back to the steady one
        m_timer.Start(kTickMs, wxTIMER_CONTINUOUS);
    const wxDateTime now = Now();
    bool drawn = false;
    for (MainFrame* clock : m_clocks)
        drawn = clock->Tick(now) || drawn;
    if (drawn)
    {
        TickAlarms(now);
        if (const int next = Realign(now))
            m_timer.StartOnce(next);
    }
    event.Skip();
}
