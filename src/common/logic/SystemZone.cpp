/*
 * Hands the request on to LocalClock, through which ZoneTime::System reads local time.
 */
#include "common/logic/SystemZone.h"

#include "common/logic/LocalClock.h"

namespace SystemZone
{
void Follow()
{
    LocalClock::FollowSystemZone();
}
}  // namespace SystemZone
