/*
 * Runs a countdown timer, a list of alarms and an hourly chime from one repeated call, Tick, and
 * turns what falls due into Ringing objects. The timer is asked on each Tick, while alarms and
 * chime are looked at only when the wall clock's minute changes. An answer to a ring comes back
 * later through a callback, which changes the timer or the schedule and marks the summary stale
 * for the next Tick to compose anew. Load replaces the schedule and its alarms, and Save hands
 * them back as text lines together with the moment they were checked up to.
 */
#include "alarms/AlarmCenter.h"

#include "alarms/AlarmEditDlg.h"
#include "alarms/AlarmsDialog.h"
#include "alarms/Ringing.h"
#include "alarms/TimerWindow.h"
#include "common/logic/LocalClock.h"

#include <wx/datetime.h>
#include <wx/window.h>

namespace
{
// Sound numbers: the timer's, the chime's, then one for each alarm rung.
const uint32_t kTimerSound = 1;
const uint32_t kChimeSound = 2;
// Alarm sounds start well above the two fixed numbers, so stopping an alarm's sound cannot stop
// the timer's or the chime's.
const uint32_t kFirstAlarmSound = 16;

wxString HourMinute(time_t at)
{
    return wxDateTime(at).Format("%H:%M");
}

// "Mon 07:30", the day in the program's language.
wxString DayAndTime(time_t at)
{
    // tm_wday counts from Sunday as 0 while DayName counts from Monday as 0: Sunday gives (0 + 6)
    // % 7 = 6 and Monday (1 + 6) % 7 = 0.
    tm local{};
    LocalClock::Read(at, local);
    return AlarmEditDlg::DayName((local.tm_wday + 6) % 7) + " " + HourMinute(at);
}

wxString AlarmTitle(const std::string& name)
{
    return name.empty() ? wxString(_("Alarm")) : wxString::FromUTF8(name);
}
}  // namespace

// One alarm that rings, with the schedule's own record of it, which Snooze needs later. The serial
// finds it again when its answer arrives, since its place in the vector shifts as others are
// answered.
struct AlarmCenter::AlarmRing
{
    unsigned serial;
    AlarmSchedule::Ring ring;
    std::unique_ptr<Ringing> ringing;
};

// m_schedule is built from m_now(), so m_now has to stay declared before it in the class: members
// are initialized in the order of their declaration, not of this list.
AlarmCenter::AlarmCenter(wxWindow* owner, Keep keep, Notice notice, Now now,
                         TimerState::Now bootNow)
    : m_owner(owner),
      m_keep(std::move(keep)),
      m_notice(std::move(notice)),
      m_now(std::move(now)),
      m_timer(std::move(bootNow)),
      m_schedule(m_now())
{
}

// Each ring stops its sound through m_sound as it is destroyed, so the rings must go while m_sound
// still exists. An answer already queued then finds m_alive expired and does nothing.
AlarmCenter::~AlarmCenter()
{
    m_alarmRings.clear();
    m_timerRing.reset();
    // The timer window is its parent's child and goes with it.
}

void AlarmCenter::Load(const std::vector<std::string>& lines, time_t checkedUpTo)
{
    std::vector<AlarmEntry> alarms;
    m_unreadable.clear();
    for (const std::string& line : lines)
    {
        if (const std::optional<AlarmEntry> alarm = AlarmEntry::Parse(line))
            alarms.push_back(*alarm);
        else
            m_unreadable.push_back(line);
    }
    const time_t now = m_now();
    // Never checked: alarms count from now. From the future: a wall clock
    // that was wrong, and the same.
    m_schedule = AlarmSchedule(checkedUpTo >= 0 && checkedUpTo <= now ? checkedUpTo : now);
    // The alarms go in after the schedule was replaced above; set earlier, they would be lost with
    // the old one.
    m_schedule.SetAlarms(std::move(alarms));
    if (!m_unreadable.empty())
        m_notice(_("Alarms"),
                 wxString::Format(wxPLURAL("%d alarm in the preferences file could not be read "
                                           "and is skipped; it is kept until you change the alarms.",
                                           "%d alarms in the preferences file could not be read "
                                           "and are skipped; they are kept until you change the alarms.",
                                           m_unreadable.size()),
                                  static_cast<int>(m_unreadable.size())));
    // No real minute equals -1, so the next Tick checks the loaded alarms at once instead of
    // waiting for the minute to turn.
    m_minute = -1;
}

bool AlarmCenter::Tick(time_t now)
{
    if (m_timer.Tick())
        TimerEnded();
    // The summary is looked at again when the minute turns, while the timer
    // counts or when it changed state, and after a change of the alarms; a
    // clock with nothing set does no more.
    bool look = m_summaryStale || m_timer.Running() || m_timer.GetState() != m_summaryTimerState;
    // Whole minutes are compared: 119 / 60 is 1 and 120 / 60 is 2, so the check runs at the first
    // tick of a minute. Testing for a difference rather than for a greater value also catches a
    // clock set back, and a jump over several minutes leads to a single check.
    if (now / 60 != m_minute)
    {
        m_minute = now / 60;
        CheckMinute(now);
        look = true;
    }
    if (!look)
        return false;
    m_summaryStale = false;
    m_summaryTimerState = m_timer.GetState();
    const wxString summary = ComposeSummary();
    // The text itself decides: a look that composes the same words again reports no change to the
    // caller.
    if (summary == m_summary)
        return false;
    m_summary = summary;
    return true;
}

// Called once for each change of the minute. The schedule tells apart alarms to ring, each of
// which gets its own Ringing, and missed ones, which are gathered into one notice. The file is
// written only when the schedule says that something changed, not every minute.
void AlarmCenter::CheckMinute(time_t now)
{
    if (m_chime && m_hourly.Due(now))
        m_sound.Play("bell", kChimeSound);
    const AlarmSchedule::Due due = m_schedule.Check(now);
    for (const AlarmSchedule::Ring& ring : due.ring)
        Ring(ring);
    if (!due.missed.empty())
        ListMissed(due.missed);
    if (due.changed)
        Save();
}

void AlarmCenter::OpenTimer(wxWindow* parent)
{
    // The weak reference turns null when the window is destroyed, so a new one is made then. While
    // a window exists, `parent` is ignored and that window is raised.
    if (!m_timerWindow)
        m_timerWindow =
            new TimerWindow(parent ? parent : m_owner, m_timer, [this] { TimerChanged(); });
    m_timerWindow->Show();
    m_timerWindow->Raise();
}

void AlarmCenter::OpenAlarms(wxWindow* parent)
{
    // Whatever rings stops: the user is looking at the alarms.
    m_alarmRings.clear();
    AlarmsDialog dialog(parent ? parent : m_owner, m_schedule.Alarms());
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_schedule.SetAlarms(dialog.Alarms());
    // Must come before Save, which would otherwise append the unreadable lines again. After OK the
    // file holds only what the dialog listed.
    m_unreadable.clear();
    if (!Save())
        m_notice(_("Alarms"), _("Unable to keep the alarms in the preferences file."));
    m_summaryStale = true;
}

void AlarmCenter::KeepNow()
{
    // A clock without alarms leaves the file as it was, or without one.
    if (m_schedule.Alarms().empty() && m_unreadable.empty())
        return;
    // Called for its effect on the schedule, so that the moment Save writes is the present one and
    // not that of the last minute's check.
    m_schedule.Check(m_now());
    Save();
}

// Readable alarms are written first and the unreadable lines after them, so the latter move to the
// end of the list. Returns what m_keep reports.
bool AlarmCenter::Save()
{
    std::vector<std::string> lines;
    for (const AlarmEntry& alarm : m_schedule.Alarms())
        lines.push_back(alarm.Format());
    lines.insert(lines.end(), m_unreadable.begin(), m_unreadable.end());
    return m_keep(lines, m_schedule.CheckedUpTo());
}

// Up to two lines, the timer's and the next alarm's, with the line break added only when both are
// there. A timer that is merely set adds nothing, so with no alarm ahead the result is empty.
wxString AlarmCenter::ComposeSummary() const
{
    wxString summary;
    switch (m_timer.GetState())
    {
        case TimerState::RUNNING:
            summary = wxString::Format(_("Timer: %s left"),
                                       wxString::FromUTF8(TimerState::Text(m_timer.SecondsLeft())));
            break;
        case TimerState::PAUSED:
            summary = wxString::Format(_("Timer paused: %s left"),
                                       wxString::FromUTF8(TimerState::Text(m_timer.SecondsLeft())));
            break;
        case TimerState::FINISHED:
            summary = _("Timer finished");
            break;
        case TimerState::SET:
            break;
    }
    if (const auto next = m_schedule.NextAfter(m_now()))
    {
        if (!summary.empty())
            summary += "\n";
        summary += wxString::Format(_("Next alarm: %s"), DayAndTime(next->at));
        if (!next->name.empty())
            summary += " " + wxString::FromUTF8(next->name);
    }
    return summary;
}

// Counts rings not yet answered, not sounds: a ring whose sound ended at its time limit is still
// held here and still counts.
bool AlarmCenter::IsRinging() const
{
    return m_timerRing || !m_alarmRings.empty();
}

// Handed to the timer window as its callback. Destroying the ring stops its sound and closes its
// notification.
void AlarmCenter::TimerChanged()
{
    // A press in the window after the end answers the ring.
    if (m_timer.GetState() != TimerState::FINISHED)
        m_timerRing.reset();
    m_summaryStale = true;
}

void AlarmCenter::TimerEnded()
{
    // The callback is run later from the event loop, when this object may be gone. It therefore
    // tests the weak pointer before it touches `this`.
    m_timerRing = std::make_unique<Ringing>(
        m_sound, kTimerSound, "alarm-clock-elapsed", _("Timer finished"),
        wxString::Format(_("Time is up (%s)."), wxString::FromUTF8(TimerState::Text(m_timer.Duration()))),
        _("To stop it, open Timer... under Timers and Alarms in the clock's menu and press Reset."),
        std::vector<Ringing::Answer>{Ringing::STOP, Ringing::AGAIN},
        [this, alive = std::weak_ptr<int>(m_alive)](Ringing::Answer answer) {
            if (!alive.expired())
                AnswerTimer(answer);
        });
    if (m_timerWindow)
        m_timerWindow->Follow();
}

// The answer is an int because the header only declares Ringing forward and cannot name its nested
// enum. Any answer but AGAIN stops the timer. The window is told to follow, as the change was not
// made through it.
void AlarmCenter::AnswerTimer(int answer)
{
    m_timerRing.reset();
    if (answer == Ringing::AGAIN)
        m_timer.Start();
    else
        m_timer.Stop();
    if (m_timerWindow)
        m_timerWindow->Follow();
    m_summaryStale = true;
}

// Starts a ring of its own for one alarm, so several due in the same minute sound and are answered
// separately. The serial is copied into the callback, which AnswerAlarm uses to find the entry.
void AlarmCenter::Ring(const AlarmSchedule::Ring& ring)
{
    const unsigned serial = ++m_serial;
    const wxString message =
        ring.missed ? wxString::Format(_("Missed at %s"), HourMinute(ring.at))
                    : wxString::Format(_("It is %s."), HourMinute(ring.at));
    auto alarmRing = std::make_unique<AlarmRing>();
    alarmRing->serial = serial;
    alarmRing->ring = ring;
    // The sound number stays within 16 to 1039: serial 1 gives 17, serial 1024 gives 16 again.
    alarmRing->ringing = std::make_unique<Ringing>(
        m_sound, kFirstAlarmSound + serial % 1024, "alarm-clock-elapsed", AlarmTitle(ring.name),
        message, _("To stop it, open Alarms... under Timers and Alarms in the clock's menu."),
        std::vector<Ringing::Answer>{Ringing::SNOOZE, Ringing::STOP},
        [this, serial, alive = std::weak_ptr<int>(m_alive)](Ringing::Answer answer) {
            if (!alive.expired())
                AnswerAlarm(serial, answer);
        });
    m_alarmRings.push_back(std::move(alarmRing));
}

// An unknown serial is ignored: OpenAlarms may have cleared the rings between the press and the
// arrival of its answer.
void AlarmCenter::AnswerAlarm(unsigned serial, int answer)
{
    for (auto it = m_alarmRings.begin(); it != m_alarmRings.end(); ++it)
    {
        if ((*it)->serial != serial)
            continue;
        // The snooze reads the entry's ring, so it has to come before the erase that destroys it.
        if (answer == Ringing::SNOOZE)
            m_schedule.Snooze((*it)->ring, m_now());
        m_alarmRings.erase(it);
        m_summaryStale = true;
        return;
    }
}

void AlarmCenter::ListMissed(const std::vector<AlarmSchedule::Ring>& missed)
{
    wxString list;
    // Each entry brings its own leading line break, which puts the first one below the heading
    // sentence too.
    for (const AlarmSchedule::Ring& ring : missed)
        list += wxString::Format("\n%s %s", DayAndTime(ring.at),
                                 ring.name.empty() ? wxString() : wxString::FromUTF8(ring.name));
    m_notice(_("Missed alarms"), _("These alarms passed while the clock was not running:") + list);
}
