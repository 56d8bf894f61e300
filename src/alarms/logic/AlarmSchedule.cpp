#include "alarms/logic/AlarmSchedule.h"

#include "common/logic/LocalClock.h"

#include <algorithm>

namespace
{
// The first moment the local clock reads hh:mm on the day `days` after the
// local date of t. A time the spring change skips comes out after it
// (02:30 as 03:30); one the autumn change repeats, as its first reading,
// so a day's alarm has one moment only.
time_t LocalTimeOn(time_t t, int days, int hour, int minute, int* weekday)
{
    tm date{};
    LocalClock::Read(t, date);
    time_t first = -1;
    for (const int dst : {1, 0, -1})
    {
        tm local = date;
        local.tm_mday += days;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = 0;
        local.tm_isdst = dst;
        const time_t at = mktime(&local);
        if (at == -1)
            continue;
        // A guess of summer time or not that does not hold moves the reading.
        const bool reads = local.tm_hour == hour && local.tm_min == minute;
        if (dst == -1 ? first == -1 : reads && (first == -1 || at < first))
        {
            first = at;
            *weekday = local.tm_wday;
        }
    }
    return first;
}
}  // namespace

AlarmSchedule::AlarmSchedule(time_t checkedUpTo) : m_checked(checkedUpTo) {}

void AlarmSchedule::SetAlarms(std::vector<AlarmEntry> alarms)
{
    m_alarms = std::move(alarms);
}

time_t AlarmSchedule::NextTime(const AlarmEntry& alarm, time_t after)
{
    // A week and a day cover every weekday and a date the zone shifted.
    for (int day = 0; day <= 8; ++day)
    {
        int weekday = 0;
        const time_t at = LocalTimeOn(after, day, alarm.hour, alarm.minute, &weekday);
        if (at != -1 && at > after && alarm.RingsOn(weekday))
            return at;
    }
    return -1;
}

AlarmSchedule::Due AlarmSchedule::Check(time_t now)
{
    Due due;
    if (now <= m_checked)
    {
        // A small step back (a time service's correction) keeps the mark,
        // so an alarm just rung is not rung again; after a large one the
        // clock is wrong or was wrong, and the alarms count from now.
        if (m_checked - now >= kLateRing)
            m_checked = now;
        return due;
    }
    const auto sort = [&](const std::string& name, time_t at) {
        const bool late = now - at >= kLateRing;
        (late ? due.missed : due.ring).push_back({name, at, now - at >= 60});
    };
    for (AlarmEntry& alarm : m_alarms)
    {
        if (!alarm.enabled)
            continue;
        time_t latest = -1;
        for (time_t at = NextTime(alarm, m_checked); at != -1 && at <= now;
             at = NextTime(alarm, at))
        {
            latest = at;
            if (alarm.Once())
                break;
        }
        if (latest == -1)
            continue;
        sort(alarm.name, latest);
        if (alarm.Once())
        {
            alarm.enabled = false;
            due.changed = true;
        }
    }
    for (auto it = m_snoozed.begin(); it != m_snoozed.end();)
    {
        if (it->at > now)
        {
            ++it;
            continue;
        }
        sort(it->name, it->at);
        it = m_snoozed.erase(it);
    }
    m_checked = now;
    return due;
}

void AlarmSchedule::Snooze(const Ring& ring, time_t now)
{
    m_snoozed.push_back({ring.name, now + kSnooze});
}

std::optional<AlarmSchedule::Next> AlarmSchedule::NextAfter(time_t now) const
{
    std::optional<Next> next;
    const auto consider = [&](time_t at, const std::string& name) {
        if (at != -1 && at > now && (!next || at < next->at))
            next = Next{at, name};
    };
    for (const AlarmEntry& alarm : m_alarms)
        if (alarm.enabled)
            consider(NextTime(alarm, now), alarm.name);
    for (const Snoozed& snoozed : m_snoozed)
        consider(snoozed.at, snoozed.name);
    return next;
}
