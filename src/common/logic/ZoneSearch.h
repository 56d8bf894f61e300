#pragma once

#include <string>
#include <vector>

// One zone as the zone list shows it: its IANA name, and its city and region
// in the user's language.
struct ZoneEntry
{
    std::string id;      // "America/New_York"
    std::string city;    // "New York"
    std::string region;  // "United States"
    int offset = 0;      // seconds east of UTC now
};

// What the user types to find a zone: words, each of which must be found in
// the zone's city, region or name (case aside, for Latin letters), or be its
// offset now, written as "+9", "-3:30", "UTC+5:30", "GMT-11" or "+0530".
namespace ZoneSearch
{
bool Matches(const ZoneEntry& entry, const std::string& query);
// The entries that match, in their order.
std::vector<ZoneEntry> Filter(const std::vector<ZoneEntry>& entries, const std::string& query);
}  // namespace ZoneSearch
