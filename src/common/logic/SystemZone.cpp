#include "common/logic/SystemZone.h"

#include <ctime>

namespace SystemZone
{
void Follow()
{
    tzset();
}
}  // namespace SystemZone
