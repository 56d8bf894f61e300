#pragma once

#include "common/logic/ClockSettings.h"

// A clock's settings, and what changed in them since its window last put
// them in force. Every menu, the file, a reload and a reset change them
// here; the window takes the changes at its next redraw and applies just
// those.
class ClockState
{
public:
    const ClockSettings& Settings() const { return m_settings; }

    // As a menu item asks.
    void Pick(ClockSettings::Item item);
    // What differs from the settings held is pending.
    void Set(const ClockSettings& settings);
    // Settings the window starts over with, as after a reload or a reset:
    // every one is pending, the frame style too.
    void Renew(const ClockSettings& settings);
    // Asks for these to be put in force again, changed or not.
    void Touch(unsigned changes) { m_pending |= changes; }

    // The pending changes (ClockSettings::Change bits) among `which`,
    // cleared.
    unsigned Take(unsigned which = ClockSettings::EVERY_CHANGE);
    unsigned Pending() const { return m_pending; }

private:
    ClockSettings m_settings;
    unsigned m_pending = ClockSettings::NO_CHANGE;
};
