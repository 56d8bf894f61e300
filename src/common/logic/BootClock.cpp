/*
 * Presents the time since boot as a standard chrono clock.
 */
#include "common/logic/BootClock.h"

#include "common/logic/LocalClock.h"

BootClock::time_point BootClock::now() noexcept
{
    return time_point(LocalClock::SinceBoot());
}
