/*
 * Answers lookups by binary search in constant tables that are sorted by key. City and region
 * names are sought first in the locale's language, then in English, and at last made from the key
 * itself, so those two always give some text. A Windows zone has no such fallback and comes back
 * null when the name has no row.
 */
#include "common/ZoneTableMsw.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
struct ZoneRow
{
    const char* key;
    const char* value;
};
struct NameRow
{
    const char* language;
    const char* key;
    const char* name;
};

// kZones, kLocations, kCities and kRegions, each sorted by its keys.
#include "ZoneTableMsw.inc"

template <size_t N>
const char* FindZone(const ZoneRow (&rows)[N], const std::string& key)
{
    const auto found = std::lower_bound(std::begin(rows), std::end(rows), key,
                                        [](const ZoneRow& row, const std::string& k) { return k > row.key; });
    // The search stops at the first row not below the key, which may be the end or a different
    // key, so both are ruled out.
    return found != std::end(rows) && key == found->key ? found->value : nullptr;
}

template <size_t N>
const char* FindName(const NameRow (&rows)[N], const std::string& language, const char* key)
{
    // Language decides first and the key only within it, by byte value: "de" with "Europe/Rome"
    // comes before "en" with "Africa/Cairo". The tables must be sorted the same way or the search
    // misses rows.
    const auto before = [](const NameRow& row, const std::pair<const std::string&, const char*>& k) {
        const int byLanguage = k.first.compare(row.language);
        return byLanguage > 0 || (byLanguage == 0 && std::strcmp(row.key, k.second) < 0);
    };
    const auto found = std::lower_bound(std::begin(rows), std::end(rows),
                                        std::pair<const std::string&, const char*>(language, key), before);
    return found != std::end(rows) && language == found->language && std::strcmp(key, found->key) == 0
               ? found->name
               : nullptr;
}

// "de_DE.UTF-8" and "de-DE" speak "de".
std::string Language(const std::string& locale)
{
    // With no separator the search gives npos and substr keeps the whole text, so "ja" stays "ja".
    return locale.substr(0, locale.find_first_of("_-.@"));
}
}  // namespace

namespace ZoneTableMsw
{
const char* WindowsZone(const std::string& id)
{
    return FindZone(kZones, id);
}

std::vector<Location> Locations()
{
    std::vector<Location> locations;
    for (const ZoneRow& row : kLocations)
        locations.push_back({row.key, row.value});
    return locations;
}

// As ICU does where CLDR names no city: the name's last part, spaced.
std::string City(const std::string& locale, const char* id)
{
    for (const std::string& language : {Language(locale), std::string("en")})
        if (const char* city = FindName(kCities, language, id))
            return city;
    // "America/Argentina/Buenos_Aires" becomes "Buenos Aires"; a name without a slash is used
    // whole.
    std::string city = std::strrchr(id, '/') ? std::strrchr(id, '/') + 1 : id;
    std::replace(city.begin(), city.end(), '_', ' ');
    return city;
}

std::string Region(const std::string& locale, const char* region)
{
    for (const std::string& language : {Language(locale), std::string("en")})
        if (const char* name = FindName(kRegions, language, region))
            return name;
    return region;
}
}  // namespace ZoneTableMsw
