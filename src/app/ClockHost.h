#pragma once

#include "app/PreferencesStore.h"

#include <wx/datetime.h>

class AlarmCenter;
class GlimTaskBarIcon;
class MainFrame;
class ZoneDatabase;

// What a clock window shares with the other clocks of the program: the tray
// icon, the tick, the zone rules, and the commands that act on them all.
class ClockHost
{
public:
    virtual ~ClockHost() = default;

    // Opens another clock beside `from`, with a copy of its settings.
    virtual void NewClock(MainFrame& from) = 0;
    // Exit: every clock closes, and the program ends.
    virtual void CloseAll() = 0;
    // Save Preferences from any clock saves every clock.
    virtual PreferencesStore::SaveResult SaveAll() = 0;
    // The clock the user worked with last: the tray's menu acts on it.
    virtual void Used(MainFrame& clock) = 0;
    // The clock's window is going.
    virtual void Closed(MainFrame& clock) = 0;
    virtual GlimTaskBarIcon* Tray() = 0;
    virtual ZoneDatabase& Zones() = 0;
    // The alarms, the timer and the chime ring once for all the clocks.
    virtual AlarmCenter* Alarms() = 0;
    // A clock's chime setting changed: the chime sounds while any clock has it.
    virtual void ChimeChanged() = 0;
    // The alarms were edited: the tray tells the next one.
    virtual void AlarmsChanged() = 0;
    // The time every face shows, read once for them all at each tick.
    virtual wxDateTime Now() const = 0;
};
