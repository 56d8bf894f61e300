#include "app/logic/AutostartEntry.h"

#include <windows.h>

// Windows starts programs at login from the user's Run key, not from XDG
// autostart folders; until the menu reaches the Run key, this build writes
// no entry anywhere and says so, rather than leave a file Windows ignores.
namespace
{
const char kNotOnWindows[] = "Start at Login is not available on Windows yet";
}  // namespace

const char* AutostartEntry::DefaultConfigDirs()
{
    return "";
}

bool AutostartEntry::IsRunnable(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::string AutostartEntry::Write(const std::filesystem::path&,
                                  const std::vector<std::filesystem::path>&, const std::string&)
{
    return kNotOnWindows;
}

std::string AutostartEntry::Remove(const std::filesystem::path&)
{
    return kNotOnWindows;
}

std::string AutostartEntry::RunningProgram()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return std::string();
    return std::filesystem::path(std::wstring(path, length)).u8string();
}
