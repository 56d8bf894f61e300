/*
 * Decides from the XDG autostart folders whether the clock starts at login, and composes the entry
 * that changes it. For turns environment values into the Places that Starts and Set search, where
 * a user entry outranks the system-wide ones. The disk is read anew on each call. Command gives
 * text ready for the Exec line that Contents builds, and the platform's Write and Remove change
 * the disk.
 */
#include "app/logic/AutostartEntry.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
const char* const kProgram = "glimclock";

bool Absolute(const char* dir)
{
    return dir && dir[0] == '/';
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return text.substr(start);
}

// Whether the entry in this file, which exists, asks not to be started.
bool Suppressed(const fs::path& file)
{
    // A file that cannot be opened yields no lines and so counts as not suppressed.
    std::ifstream in(file);
    std::string line;
    bool inMain = false;
    while (std::getline(in, line))
    {
        line = Trimmed(line);
        if (!line.empty() && line[0] == '[')
        {
            // Any other group header turns matching off again, so a Hidden=true under an action's
            // group is passed over.
            inMain = line == "[Desktop Entry]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inMain || equals == std::string::npos)
            continue;
        // Trimming both halves lets "Hidden = true" match too, while the comment line
        // "#Hidden=true" gives the key "#Hidden" and does not.
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if ((key == "Hidden" && value == "true") ||
            (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return true;
    }
    return false;
}

bool Exists(const fs::path& file)
{
    std::error_code ignored;
    // The link itself is looked at, not its target, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(file, ignored));
}

// The folders down to `folder` that are not there yet, outermost first.
std::vector<fs::path> Missing(const fs::path& folder)
{
    std::vector<fs::path> missing;
    // Climbs until something exists. With only /home/u there, /home/u/.config/autostart gives
    // /home/u/.config and then the full path, the order in which they can be created.
    for (fs::path f = folder; !f.empty() && f != f.root_path() && !Exists(f); f = f.parent_path())
        missing.insert(missing.begin(), f);
    return missing;
}

// The first system-wide entry, empty when there is none.
fs::path SystemEntry(const AutostartEntry::Places& places)
{
    for (const std::string& folder : places.systemFolders)
    {
        const fs::path file = fs::path(folder) / AutostartEntry::kFileName;
        // The first file found wins even if it is hidden, so it masks those in later folders.
        if (Exists(file))
            return file;
    }
    return {};
}

// An Exec argument: reserved characters quoted as the desktop entry rules
// ask, then escaped as a string value.
std::string ExecArgument(const std::string& argument)
{
    bool plain = !argument.empty();
    for (char c : argument)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._+-,:@", c));
    std::string out;
    if (plain)
        out = argument;
    else
    {
        out = "\"";
        for (char c : argument)
        {
            if (std::strchr("\"`$\\", c))
                out += '\\';
            out += c;
        }
        out += '"';
    }
    std::string escaped;
    // The backslashes that quoting added are doubled here in turn: a$b is quoted as "a\$b" and
    // ends as "a\\$b". A percent sign is doubled because a single one would begin a field code.
    for (char c : out)
    {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '%')
            escaped += "%%";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}
}  // namespace

AutostartEntry::Places AutostartEntry::For(const char* home, const char* xdgConfigHome,
                                           const char* xdgConfigDirs)
{
    Places places;
    // Relative folders are to be ignored, say the XDG rules.
    const std::string configHome = Absolute(xdgConfigHome)
                                       ? std::string(xdgConfigHome)
                                       : std::string(home ? home : "") + "/.config";
    places.userFolder = (fs::path(configHome) / "autostart").lexically_normal().string();
    if (places.userFolder.size() > 1 && places.userFolder.back() == '/')
        places.userFolder.pop_back();
    std::stringstream dirs(xdgConfigDirs && *xdgConfigDirs ? xdgConfigDirs : DefaultConfigDirs());
    std::string dir;
    // Empty pieces, as in "/a::/b", fail Absolute and drop out; the order kept here is the
    // precedence SystemEntry follows.
    while (std::getline(dirs, dir, ':'))
        if (Absolute(dir.c_str()))
            places.systemFolders.push_back(
                (fs::path(dir) / "autostart").lexically_normal().string());
    return places;
}

AutostartEntry::Places AutostartEntry::Here()
{
    return For(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_CONFIG_DIRS"));
}

bool AutostartEntry::Starts(const Places& places)
{
    const fs::path user = fs::path(places.userFolder) / kFileName;
    if (Exists(user))
        return !Suppressed(user);
    const fs::path system = SystemEntry(places);
    return !system.empty() && !Suppressed(system);
}

std::string AutostartEntry::Set(const Places& places, bool start, const std::string& command)
{
    const fs::path system = SystemEntry(places);
    // Removing the user's entry would uncover an active system-wide one, so that case writes a
    // hidden entry instead.
    if (start || (!system.empty() && !Suppressed(system)))
        return Write(places.userFolder, Missing(places.userFolder), Contents(command, !start));
    const fs::path user = fs::path(places.userFolder) / kFileName;
    // With no user entry there is nothing to undo, which counts as success.
    return Exists(user) ? Remove(user) : std::string();
}

std::string AutostartEntry::Contents(const std::string& command, bool hidden)
{
    // The command goes in as it stands, so it must already be quoted and escaped, as Command
    // returns it.
    std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=GlimClock\n"
        "Comment=Show the time and date as glowing numeral tubes\n"
        "Exec=" + command + "\n"
        "Icon=glimclock\n"
        "Terminal=false\n"
        "StartupNotify=false\n";
    if (hidden)
        text += "Hidden=true\n";
    return text;
}

std::string AutostartEntry::Command(const std::string& program, const char* path)
{
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
    {
        if (!Absolute(dir.c_str()))
            continue;
        const fs::path candidate = fs::path(dir) / kProgram;
        std::error_code error;
        // Only the first runnable match is compared. If another copy in /usr/local/bin comes
        // before /usr/bin, then /usr/bin/glimclock keeps its full path, since the bare name would
        // start the other. A comparison that fails also gives the path.
        if (!IsRunnable(candidate))
            continue;
        // The first one found is what the session would run.
        return fs::equivalent(candidate, program, error) ? kProgram : ExecArgument(program);
    }
    return ExecArgument(program);
}
