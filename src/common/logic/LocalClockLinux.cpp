#include "common/logic/LocalClock.h"

#include <time.h>

bool LocalClock::Read(std::time_t moment, std::tm& local)
{
    return localtime_r(&moment, &local) != nullptr;
}

// glibc keeps the offset and the abbreviation in the reading itself.
int LocalClock::Offset(const std::tm& local)
{
    return static_cast<int>(local.tm_gmtoff);
}

std::string LocalClock::ZoneName(const std::tm& local)
{
    return local.tm_zone ? local.tm_zone : "";
}

void LocalClock::SetZone(std::tm& reading, int offset, const char* name)
{
    reading.tm_gmtoff = offset;
    reading.tm_zone = name;
}

void LocalClock::FollowSystemZone()
{
    tzset();
}

// CLOCK_MONOTONIC stops while the machine sleeps; this one runs on.
std::chrono::nanoseconds LocalClock::SinceBoot() noexcept
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}
