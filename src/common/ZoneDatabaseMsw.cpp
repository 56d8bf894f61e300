#include "common/ZoneDatabase.h"

#include "common/ZoneTableMsw.h"
#include "common/logic/ZoneReadingMsw.h"

#include <windows.h>

// Windows keeps the zones' rules itself, so the zone module's functions are
// linked in here rather than loaded: a zone is the Windows zone that CLDR
// maps its IANA name onto.
namespace
{
std::int64_t Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SYSTEMTIME utc;
    FileTimeToSystemTime(&now, &utc);
    return ZoneReading::Seconds(utc);
}

void* OpenZone(const char* id)
{
    const char* windowsZone = ZoneTableMsw::WindowsZone(id);
    if (!windowsZone)
        return nullptr;
    auto zone = new DYNAMIC_TIME_ZONE_INFORMATION{};
    MultiByteToWideChar(CP_UTF8, 0, windowsZone, -1, zone->TimeZoneKeyName,
                        static_cast<int>(std::size(zone->TimeZoneKeyName)) - 1);
    // A mapping to a zone this system does not have.
    ZoneReading reading;
    if (!reading.Read(*zone, Now()))
    {
        delete zone;
        return nullptr;
    }
    return zone;
}

void CloseZone(void* zone)
{
    delete static_cast<DYNAMIC_TIME_ZONE_INFORMATION*>(zone);
}

int ZoneOffset(void* zone, double utcMillis)
{
    ZoneReading reading;
    const auto seconds = static_cast<std::int64_t>(utcMillis / 1000.0);
    return reading.Read(*static_cast<DYNAMIC_TIME_ZONE_INFORMATION*>(zone), seconds)
               ? reading.Offset()
               : 0;
}

void ListZones(const char* locale, double utcMillis, GlimZoneEach each, void* context)
{
    for (const ZoneTableMsw::Location& location : ZoneTableMsw::Locations())
    {
        void* zone = OpenZone(location.id);
        if (!zone)
            continue;
        each(context, location.id, ZoneTableMsw::City(locale, location.id).c_str(),
             ZoneTableMsw::Region(locale, location.region).c_str(), ZoneOffset(zone, utcMillis));
        CloseZone(zone);
    }
}
}  // namespace

ZoneDatabase::ZoneDatabase()
    : m_open(OpenZone), m_close(CloseZone), m_offset(ZoneOffset), m_list(ListZones)
{
}
