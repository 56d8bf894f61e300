#pragma once

#include "common/LoadedLibrary.h"
#include "common/ZoneModule.h"
#include "common/logic/ZoneRules.h"
#include "common/logic/ZoneSearch.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The zone rules of the system's zone database, through the program's zone
// module (ICU's on Linux, Windows' own zones on Windows), opened when this is
// made: make it only once a zone other than the system's is needed.
class ZoneDatabase : public ZoneRules
{
public:
    ZoneDatabase();
    ~ZoneDatabase() override;
    ZoneDatabase(const ZoneDatabase&) = delete;
    ZoneDatabase& operator=(const ZoneDatabase&) = delete;

    // False when the module or ICU could not be opened: every zone is then
    // unknown.
    bool Loaded() const;
    bool Knows(const std::string& zone) const;
    std::optional<int> OffsetAt(const std::string& zone, std::int64_t utcSeconds) const override;
    // Every location zone, named in the language of `locale`, with its
    // offset at `utcSeconds`, in ICU's order (by IANA name).
    std::vector<ZoneEntry> Zones(const std::string& locale, std::int64_t utcSeconds) const;

private:
    void* Open(const std::string& zone) const;

    std::unique_ptr<LoadedLibrary> m_module;
    GlimZoneOpen m_open;
    GlimZoneClose m_close;
    GlimZoneOffset m_offset;
    GlimZoneList m_list;
    // Zones opened so far, null for names ICU does not know.
    mutable std::map<std::string, void*> m_zones;
};
