/*
 * Gathers change bits from successive updates of the settings until the window takes them.
 */
#include "common/logic/ClockState.h"

void ClockState::Pick(ClockSettings::Item item)
{
    ClockSettings picked = m_settings;
    picked.Pick(item);
    Set(picked);
}

void ClockState::Set(const ClockSettings& settings)
{
    // Compares before the assignment, after which nothing would differ; earlier bits stay pending.
    m_pending |= ClockSettings::Changes(m_settings, settings);
    m_settings = settings;
}

void ClockState::Renew(const ClockSettings& settings)
{
    m_settings = settings;
    m_pending = ClockSettings::EVERY_CHANGE;
}

unsigned ClockState::Take(unsigned which)
{
    const unsigned taken = m_pending & which;
    m_pending &= ~which;
    return taken;
}
