/*
 * Makes the C library look at the system's zone again.
 */
#include "common/SystemZone.h"

#include <ctime>

namespace SystemZone
{
void Follow()
{
    tzset();
}
}  // namespace SystemZone
