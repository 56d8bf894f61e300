#pragma once

#include "alarms/logic/AlarmEntry.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// When the alarms ring, on the system's local time (its zone and summer
// time as the C library knows them), and what rang while nobody looked.
// The wall clock is always handed in; nothing here reads it.
class AlarmSchedule
{
public:
    // Rung late, with "missed at", up to this long after its time; older
    // ones are only listed.
    static constexpr time_t kLateRing = 15 * 60;
    static constexpr time_t kSnooze = 10 * 60;

    struct Ring
    {
        std::string name;
        time_t at;    // when it was due
        bool missed;  // its minute had passed when it was found due
    };
    struct Due
    {
        std::vector<Ring> ring;    // ring now
        std::vector<Ring> missed;  // passed too long ago: listed once
        bool changed = false;      // a one-time alarm switched itself off
    };

    // checkedUpTo: alarms due up to this moment count as handled, e.g. the
    // moment the clock last ran.
    explicit AlarmSchedule(time_t checkedUpTo);

    // A new list replaces the old; alarms due from now on ring.
    void SetAlarms(std::vector<AlarmEntry> alarms);
    const std::vector<AlarmEntry>& Alarms() const { return m_alarms; }

    // Everything due after the last check up to now, each alarm once (its
    // latest time), with the snoozes that came due. Nothing rings twice for
    // a wall clock set back a little and passing its time again.
    Due Check(time_t now);
    // The ring comes again kSnooze after now.
    void Snooze(const Ring& ring, time_t now);

    // The next time anything rings after now, snoozes included, and its name.
    struct Next
    {
        time_t at;
        std::string name;
    };
    std::optional<Next> NextAfter(time_t now) const;
    time_t CheckedUpTo() const { return m_checked; }

    // The first time after `after` the alarm is due, whether it is on or
    // not; -1 when no such time can be made.
    static time_t NextTime(const AlarmEntry& alarm, time_t after);

private:
    struct Snoozed
    {
        std::string name;
        time_t at;
    };

    std::vector<AlarmEntry> m_alarms;
    std::vector<Snoozed> m_snoozed;
    time_t m_checked;
};
