#pragma once

#include "alarms/AlarmCenter.h"

// What the tests may reach inside the alarm center: its timer, to start it
// as the window would, and whether something rings.
class AlarmCenterTestAccess
{
public:
    static TimerState& Timer(AlarmCenter& center) { return center.m_timer; }
    static bool TimerRings(const AlarmCenter& center) { return center.m_timerRing != nullptr; }
    static size_t AlarmsRinging(const AlarmCenter& center) { return center.m_alarmRings.size(); }
};
