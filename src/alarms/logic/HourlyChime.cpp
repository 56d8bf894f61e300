#include "alarms/logic/HourlyChime.h"

#include "common/logic/LocalClock.h"

bool HourlyChime::Due(time_t now)
{
    tm local{};
    if (!LocalClock::Read(now, local) || local.tm_min != 0)
        return false;
    // The hour's first second as a moment, not as a local hour: the autumn
    // change repeats a local hour, which is a new hour all the same.
    const time_t hour = now - local.tm_sec;
    if (hour == m_lastHour)
        return false;
    m_lastHour = hour;
    return true;
}
