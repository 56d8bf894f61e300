#pragma once

#include <string>
#include <vector>

// Time zones by IANA name as Unicode's CLDR maps them onto Windows' zones,
// and their cities and regions in the program's languages: Windows has the
// rules but neither the names nor the mapping (only icu.dll, which older
// systems and Wine lack). Made at build time from Debian's copy of CLDR.
namespace ZoneTableMsw
{
// The Windows zone ("Tokyo Standard Time") that keeps the rules of an IANA
// name or one of its aliases; null for a name CLDR does not map.
const char* WindowsZone(const std::string& id);

struct Location
{
    const char* id;      // "Asia/Tokyo", as CLDR spells it
    const char* region;  // "JP"
};
// The zones that are places, by IANA name.
std::vector<Location> Locations();

// In the language of `locale` ("de_DE", "ja"), English where the program
// has no such language or CLDR no name.
std::string City(const std::string& locale, const char* id);
std::string Region(const std::string& locale, const char* region);
}  // namespace ZoneTableMsw
