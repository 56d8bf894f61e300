/*
 * Carries out the entry's disk changes with POSIX calls and reports failures as text, an empty
 * string meaning success. Write makes the missing folders, fills a temporary file and renames it
 * over the entry; a failure at any step goes through the same undo.
 */
#include "app/logic/AutostartEntry.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string Reason(const std::string& what, const fs::path& where, int error)
{
    return what + " " + where.string() + ": " + std::strerror(error);
}
}  // namespace

const char* AutostartEntry::DefaultConfigDirs()
{
    return "/etc/xdg";
}

bool AutostartEntry::IsRunnable(const fs::path& file)
{
    return ::access(file.c_str(), X_OK) == 0;
}

// Writes through a file beside the entry, so the entry is either the old or
// the new one.
std::string AutostartEntry::Write(const fs::path& folder, const std::vector<fs::path>& missing,
                                  const std::string& text)
{
    // Goes innermost first, because remove deletes a folder only when it is empty. Folders not yet
    // made are passed over without harm.
    const auto undo = [&missing] {
        std::error_code ignored;
        for (auto it = missing.rbegin(); it != missing.rend(); ++it)
            fs::remove(*it, ignored);
    };
    for (const fs::path& f : missing)
    {
        // The XDG rules want a new configuration folder private.
        if (::mkdir(f.c_str(), 0700) != 0)
        {
            // Kept before undo, whose own calls may change errno.
            const int error = errno;
            undo();
            return Reason("Cannot create the folder", f, error);
        }
    }
    const fs::path entry = folder / kFileName;
    std::string temporary = (folder / ".glimclock.desktop.XXXXXX").string();
    // Replaces the X's in the string with the name it created, which rename and unlink need later.
    // The file sits in the entry's own folder because rename cannot cross file systems.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
    {
        const int error = errno;
        undo();
        return Reason("Cannot write in", folder, error);
    }
    ::fchmod(fd, 0644);
    size_t done = 0;
    int error = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = errno ? errno : EIO;
            break;
        }
        // A write may take only part of the text; the next one carries on from here.
        done += static_cast<size_t>(n);
    }
    // Closed on failure too, but an earlier error is the one reported.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.c_str(), entry.c_str()) != 0)
        error = errno;
    if (error)
    {
        ::unlink(temporary.c_str());
        // Comes after the unlink, since a leftover file would keep the folder from being removed.
        undo();
        return Reason("Cannot write", entry, error);
    }
    return {};
}

std::string AutostartEntry::Remove(const fs::path& entry)
{
    return ::unlink(entry.c_str()) == 0 ? std::string() : Reason("Cannot remove", entry, errno);
}

std::string AutostartEntry::RunningProgram()
{
    std::error_code error;
    // A link that cannot be read gives an empty string.
    return fs::read_symlink("/proc/self/exe", error).string();
}
