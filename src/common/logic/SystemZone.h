#pragma once

// The C library loads the system's time zone once for localtime_r, which the
// toolkit's local time rests on, and never looks at it again: a laptop that
// travels, or `timedatectl set-timezone`, would leave the clock in the old
// zone. Follow() looks at /etc/localtime again (one stat; the file is read
// again only when it changed), so the local readings after it are in the zone
// in force now. A TZ set in the environment still takes precedence.
namespace SystemZone
{
void Follow();
}
