#pragma once

#include "alarms/SoundPlayer.h"
#include "alarms/logic/AlarmSchedule.h"
#include "alarms/logic/HourlyChime.h"
#include "alarms/logic/TimerState.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Ringing;
class TimerWindow;
class wxWindow;

// The timer, the alarms and the hourly chime, held by the clock window for
// as long as it runs and ticked by its one-second tick: each tick compares
// the minute, and the timer's end while it counts, nothing more. What rings
// is a notification and a sound of the desktop's own.
class AlarmCenter
{
public:
    // Writes the alarms' lines and the moment they were checked up to into
    // the preferences file; false when it could not.
    using Keep = std::function<bool(const std::vector<std::string>& lines, time_t checkedUpTo)>;
    // A notice for the user that needs no answer.
    using Notice = std::function<void(const wxString& title, const wxString& message)>;
    using Now = std::function<time_t()>;

    AlarmCenter(wxWindow* owner, Keep keep, Notice notice, Now now = [] { return time(nullptr); },
                TimerState::Now bootNow = TimerState::Clock::now);
    ~AlarmCenter();

    // The alarms' lines from the file and when they were last checked (-1
    // for never). Lines that cannot be read are skipped with one notice and
    // written back as they were, until the user changes the list.
    void Load(const std::vector<std::string>& lines, time_t checkedUpTo);
    // The clock's tick, at each new second of `now`, the wall clock the
    // faces show. True when Summary changed.
    bool Tick(time_t now);
    // The same at the center's own reading of the wall clock.
    bool Tick() { return Tick(m_now()); }
    void SetChime(bool on) { m_chime = on; }

    // The windows open over `parent` (the owner when null). A timer window
    // goes with its parent; the count goes on without it.
    void OpenTimer(wxWindow* parent = nullptr);
    // Modal: returns once the dialog is closed; OK keeps the list at once.
    void OpenAlarms(wxWindow* parent = nullptr);
    // Writes the alarms with the moment checked up to now, e.g. on exit.
    void KeepNow();

    // What the tray tells, as of the last tick: the time left or the
    // timer's end, the next alarm.
    const wxString& Summary() const { return m_summary; }
    bool IsRinging() const;

private:
    friend class AlarmCenterTestAccess;

    struct AlarmRing;

    wxString ComposeSummary() const;
    void TimerChanged();
    void TimerEnded();
    void AnswerTimer(int answer);
    void Ring(const AlarmSchedule::Ring& ring);
    void AnswerAlarm(unsigned serial, int answer);
    void ListMissed(const std::vector<AlarmSchedule::Ring>& missed);
    void CheckMinute(time_t now);
    bool Save();

    wxWindow* m_owner;
    Keep m_keep;
    Notice m_notice;
    Now m_now;
    TimerState m_timer;
    AlarmSchedule m_schedule;
    HourlyChime m_hourly;
    bool m_chime = false;
    std::vector<std::string> m_unreadable;
    time_t m_minute = -1;
    wxString m_summary;
    bool m_summaryStale = true;
    TimerState::State m_summaryTimerState = TimerState::SET;
    SoundPlayer m_sound;
    wxWeakRef<TimerWindow> m_timerWindow;
    std::unique_ptr<Ringing> m_timerRing;
    std::vector<std::unique_ptr<AlarmRing>> m_alarmRings;
    unsigned m_serial = 0;
    // Answers arrive after the event that brought them, possibly after the
    // center is gone: they hold this only weakly.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
