#pragma once

#include <ctime>

// When the hourly chime sounds: in the first minute of each full hour of
// local time, once for that hour, whatever the wall clock does after it.
// An hour passed while the machine slept is not chimed late.
class HourlyChime
{
public:
    // True when the chime is due at now (the wall clock, handed in).
    bool Due(time_t now);

private:
    time_t m_lastHour = -1;  // the moment of the hour last chimed
};
