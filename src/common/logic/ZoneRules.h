#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules of the world's time zones, as a time zone database keeps them:
// what a clock in a named zone (an IANA name such as "Asia/Tokyo") is ahead
// of UTC at a given moment, daylight saving included.
class ZoneRules
{
public:
    virtual ~ZoneRules() = default;

    // Seconds east of UTC in force in `zone` at `utcSeconds` since the
    // epoch; nothing when the database does not know the zone.
    virtual std::optional<int> OffsetAt(const std::string& zone, std::int64_t utcSeconds) const = 0;
};
