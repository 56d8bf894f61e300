#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The clock's entry in the session's XDG autostart folders. The folders are
// the desktop's own record, which its settings tools edit too, so whether the
// clock starts at login is read from them each time, never kept.
class AutostartEntry
{
public:
    struct Places
    {
        std::string userFolder;                 // where this program writes
        std::vector<std::string> systemFolders;  // most important first
    };

    static constexpr const char* kFileName = "glimclock.desktop";

    // home, XDG_CONFIG_HOME and XDG_CONFIG_DIRS as given (null: unset).
    static Places For(const char* home, const char* xdgConfigHome, const char* xdgConfigDirs);
    static Places Here();

    // Whether the session will start the clock: the user's entry if there is
    // one, else the first system-wide one, and not hidden or disabled.
    static bool Starts(const Places& places);

    // Makes the session start the clock, or not, running command. Turning it
    // off removes the user's entry, or, where a system-wide entry would still
    // start the clock, hides that one with a user entry. Returns what went
    // wrong, empty on success; on failure the folders are left as they were.
    static std::string Set(const Places& places, bool start, const std::string& command);

    // The entry's text.
    static std::string Contents(const std::string& command, bool hidden);

    // The command that starts the program at this absolute path: its bare
    // name when the PATH (as given) finds that very file under it, else the
    // path, quoted for an Exec line where it needs to be.
    static std::string Command(const std::string& program, const char* path);
    static std::string RunningProgram();

private:
    // The platform's side, in the file named for it.
    static const char* DefaultConfigDirs();  // XDG_CONFIG_DIRS when unset or empty
    static bool IsRunnable(const std::filesystem::path& file);
    // Makes the missing folders, outermost first, then writes the entry in
    // `folder`; on failure the folders are left as they were. What went
    // wrong, empty on success.
    static std::string Write(const std::filesystem::path& folder,
                             const std::vector<std::filesystem::path>& missing,
                             const std::string& text);
    static std::string Remove(const std::filesystem::path& entry);
};
