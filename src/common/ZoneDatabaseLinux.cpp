#include "common/ZoneDatabase.h"

#include <limits.h>
#include <unistd.h>

namespace
{
// As the build names the glimzones module.
const char kModule[] = "libglimzones.so";

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// The module lies beside the program in a build, in the program's own
// library folder once installed, and one folder up from the test programs.
std::unique_ptr<LoadedLibrary> OpenModule()
{
    const std::string folder = ProgramFolder();
    const std::string places[] = {folder + "/" + kModule,
                                  folder + "/../lib/glimclock/modules/" + kModule,
                                  folder + "/../" + kModule};
    for (const std::string& place : places)
    {
        if (access(place.c_str(), R_OK) != 0)
            continue;
        auto module = std::make_unique<LoadedLibrary>(place.c_str());
        if (module->IsLoaded())
            return module;
    }
    return nullptr;
}
}  // namespace

ZoneDatabase::ZoneDatabase()
    : m_module(OpenModule()),
      m_open(nullptr),
      m_close(nullptr),
      m_offset(nullptr),
      m_list(nullptr)
{
    if (!m_module)
        return;
    m_open = m_module->Find<GlimZoneOpen>("glim_zone_open");
    m_close = m_module->Find<GlimZoneClose>("glim_zone_close");
    m_offset = m_module->Find<GlimZoneOffset>("glim_zone_offset");
    m_list = m_module->Find<GlimZoneList>("glim_zone_list");
}
