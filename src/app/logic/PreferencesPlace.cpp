/*
 * Builds the paths by joining text; no folder is looked up or created. The configuration folder is
 * settled first, since the folder and file hang from it, while the legacy file depends on the home
 * folder alone.
 */
#include "app/logic/PreferencesPlace.h"

namespace
{
std::string Join(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string WithoutTrailingSlashes(std::string path)
{
    // A lone "/" is kept, and Join adds no second slash to it, giving "/.config".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
}  // namespace

PreferencesPlace PreferencesPlace::For(const std::string& home, const char* xdgConfigHome,
                                       const std::string& appName)
{
    const std::string xdg = xdgConfigHome ? xdgConfigHome : "";
    const std::string homeFolder = WithoutTrailingSlashes(home);
    PreferencesPlace place;
    place.configHome = !xdg.empty() && xdg[0] == '/' ? WithoutTrailingSlashes(xdg)
                                                     : Join(homeFolder, ".config");
    place.folder = Join(place.configHome, appName);
    place.file = Join(place.folder, appName + ".conf");
    place.legacyFile = Join(Join(homeFolder, "." + appName), appName + ".conf");
    return place;
}
