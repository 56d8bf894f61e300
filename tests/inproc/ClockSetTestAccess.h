#pragma once

#include "app/ClockSet.h"

#include <wx/datetime.h>
#include <wx/timer.h>

#include <functional>
#include <utility>

// What the tests and the benchmark may reach inside the set of clocks.
class ClockSetTestAccess
{
public:
    // Every face of the set then shows these moments instead of the
    // system's time.
    static void SetTimeSource(ClockSet& set, std::function<wxDateTime()> clock)
    {
        set.m_timeSource = std::move(clock);
    }
    static wxTimer& Timer(ClockSet& set) { return set.m_timer; }
    static bool Empty(const ClockSet& set) { return set.m_clocks.empty(); }
};
