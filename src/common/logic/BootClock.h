#pragma once

#include <chrono>

// Time since the machine booted, the time it spent suspended included
// (CLOCK_BOOTTIME): like a steady clock never set back nor moved by the wall
// clock, the time zone or summer time, but running on while a laptop sleeps,
// where the steady clock stops.
struct BootClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<BootClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
};
