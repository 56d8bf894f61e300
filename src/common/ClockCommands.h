#pragma once

#include "common/logic/ClockSettings.h"

class wxWindow;

// What carries out a clock's commands, from whichever of its menus they
// come: the clock's window. The command table (CommandMenu) says which of
// these each item calls, and what marks it and greys it.
class ClockCommands
{
public:
    // The window the commands act on; commands picked in a menu outside it
    // are queued there, to run once that menu has closed.
    virtual wxWindow* Window() = 0;

    virtual const ClockSettings& Settings() const = 0;
    virtual void Pick(ClockSettings::Item item) = 0;
    // Whether a setting item can be had here, in the clock's own menu or
    // in one outside it; greyed, it shows the saved state.
    virtual bool Offers(ClockSettings::Item item, bool ownMenu) const = 0;
    // Whether anything blends windows, so that opacity shows.
    virtual bool Blends() const = 0;

    virtual void ChooseZone() = 0;
    virtual void ToggleStartAtLogin() = 0;
    virtual bool StartsAtLogin() const = 0;
    virtual void Save() = 0;
    virtual void Reload() = 0;
    virtual void Reset() = 0;
    virtual void CopyLocal() = 0;
    virtual void CopyIso() = 0;
    virtual void OpenStopwatch() = 0;
    virtual void OpenTimer() = 0;
    virtual void OpenAlarms() = 0;
    virtual void NewClock() = 0;
    virtual void CloseClock() = 0;
    virtual void About() = 0;
    virtual void LookForUpdate() = 0;
    virtual bool CanLookForUpdate() const = 0;
    virtual void Exit() = 0;

protected:
    ~ClockCommands() = default;
};
