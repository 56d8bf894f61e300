/*
 * Answers questions about zones through the zone module's functions. Knows and OffsetAt go through
 * Open, which keeps what it opened in m_zones until destruction; Zones asks the module directly.
 */
#include "common/ZoneDatabase.h"

ZoneDatabase::~ZoneDatabase()
{
    // Runs before m_module is destroyed, so m_close can still be called.
    for (const auto& zone : m_zones)
        if (zone.second)
            m_close(zone.second);
}

bool ZoneDatabase::Loaded() const
{
    return m_open && m_close && m_offset && m_list;
}

void* ZoneDatabase::Open(const std::string& zone) const
{
    if (!Loaded() || zone.empty())
        return nullptr;
    const auto found = m_zones.find(zone);
    if (found != m_zones.end())
        return found->second;
    // A null result is kept too, so an unknown name is asked for only once.
    return m_zones[zone] = m_open(zone.c_str());
}

bool ZoneDatabase::Knows(const std::string& zone) const
{
    return Open(zone) != nullptr;
}

std::optional<int> ZoneDatabase::OffsetAt(const std::string& zone, std::int64_t utcSeconds) const
{
    void* opened = Open(zone);
    if (!opened)
        return std::nullopt;
    // Seconds become milliseconds: 60 is passed as 60000.0.
    return m_offset(opened, static_cast<double>(utcSeconds) * 1000.0);
}

std::vector<ZoneEntry> ZoneDatabase::Zones(const std::string& locale,
                                           std::int64_t utcSeconds) const
{
    std::vector<ZoneEntry> zones;
    if (!Loaded())
        return zones;
    // The lambda captures nothing, so it can serve as a plain function pointer; the vector reaches
    // it as `context`.
    m_list(
        locale.c_str(), static_cast<double>(utcSeconds) * 1000.0,
        [](void* context, const char* id, const char* city, const char* region, int offset) {
            static_cast<std::vector<ZoneEntry>*>(context)->push_back({id, city, region, offset});
        },
        &zones);
    return zones;
}
