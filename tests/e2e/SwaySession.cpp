/*
 * Runs a headless sway in a temporary folder under an ordinary user and lets tests work in it
 * through shell commands. The constructor goes step by step: user, folders, sway's config, an
 * optional session bus, the fork, then a wait until sway answers. A step that ends it early leaves
 * its reason in m_problem and m_ready false. The calls that act in the session put UserEnv()
 * before their command, a prefix built from the names the constructor stored. The destructor stops
 * the processes and removes the folder, as far as they came to exist.
 */
#include "SwaySession.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e
{
namespace
{
// The config gives the output this size and Pointer() passes the same numbers on, so the two stay
// in step.
const int kOutputWidth = 1280;
const int kOutputHeight = 1200;

std::string Quote(const std::string& text)
{
    // Single quotes keep the shell from expanding anything; a quote inside closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The file in a folder whose name starts so, or empty.
std::string FindIn(const std::string& folder, const std::string& prefix)
{
    // With several matches the last one read wins, in whatever order the folder lists them; a
    // folder that cannot be opened gives empty.
    std::string found;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name).rfind(prefix, 0) == 0)
                found = folder + "/" + entry->d_name;
        closedir(dir);
    }
    return found;
}

// A binary PPM (P6) as grim writes it.
Image ReadPpm(const std::string& path)
{
    Image image;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more would eat pixel
    // bytes that happen to look like whitespace.
    in.get();
    if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255)
        return image;
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // Three bytes become one 0xRRGGBB number: 32, 48, 64 gives 0x203040.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (uint32_t(bytes[3 * i]) << 16) | (uint32_t(bytes[3 * i + 1]) << 8) |
                          bytes[3 * i + 2];
    return image;
}
}  // namespace

SwaySession::SwaySession(bool xwayland, bool statusBar)
{
    if (getuid() != 0)
    {
        // Already an ordinary user: sway runs as this one.
        const passwd* self = getpwuid(getuid());
        m_user = self ? self->pw_name : "";
    }
    else if (!getpwnam(m_user.c_str()) &&
             Run("useradd --system --no-create-home --shell /usr/sbin/nologin " + m_user +
                 " 2>&1").status != 0)
    {
        m_problem = "cannot make the user " + m_user;
        return;
    }
    // The entry may live in storage that later getpwnam calls reuse. UserEnv() asks for the same
    // name, so pw_gid still fits when the child reads it.
    const passwd* user = getpwnam(m_user.c_str());
    if (!user)
    {
        m_problem = "no user " + m_user;
        return;
    }
    char work[] = "/tmp/glimsway.XXXXXX";
    if (!mkdtemp(work))
    {
        m_problem = "no work folder";
        return;
    }
    m_work = work;
    m_home = m_work + "/home";
    m_runtime = m_work + "/run";
    // mkdtemp makes the folder for its owner alone; the session's user must be able to pass
    // through it to reach home, run and the config.
    chmod(m_work.c_str(), 0755);
    mkdir(m_home.c_str(), 0755);
    mkdir(m_runtime.c_str(), 0700);
    // Only root needs to hand the folders over. For an ordinary user they are its own already, so
    // a failed chown does not count there.
    for (const std::string& folder : {m_home, m_runtime})
        if (chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0 && getuid() == 0)
            m_problem = "cannot give " + folder + " to " + m_user;
    const std::string config = m_work + "/sway.conf";
    std::ofstream(config) << "output HEADLESS-1 resolution " << kOutputWidth << "x"
                          << kOutputHeight
                          << " position 0 0 bg #203040 solid_color\n"
                          << (xwayland ? "xwayland enable\n" : "xwayland disable\n")
                          << "focus_follows_mouse no\n"
                          << (statusBar ? "bar {\n  position top\n  tray_output *\n}\n" : "");
    chmod(config.c_str(), 0644);
    if (statusBar)
    {
        // The bus comes before sway because the child copies m_bus into sway's environment. m_bus
        // is set only after success, so UserEnv() names no bus while the daemon itself is started.
        const std::string address = "unix:path=" + m_runtime + "/bus";
        const CommandResult bus = Run(UserEnv() + "dbus-daemon --session --address=" +
                                      Quote(address) + " --fork --print-pid");
        // Output that does not begin with a number gives 0, which counts as a failure below.
        m_busPid = std::atoi(bus.out.c_str());
        if (bus.status != 0 || m_busPid <= 0)
        {
            m_problem = "no session bus: " + bus.out;
            return;
        }
        m_bus = address;
    }

    m_pid = fork();
    if (m_pid == 0)
    {
        const int log = open((m_work + "/sway.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0)
        {
            dup2(log, 1);
            dup2(log, 2);
        }
        const std::string runtime = "XDG_RUNTIME_DIR=" + m_runtime;
        const std::string home = "HOME=" + m_home;
        const std::string bus = "DBUS_SESSION_BUS_ADDRESS=" + m_bus;
        const std::string uid = "--reuid=" + m_user;
        const std::string gid = "--regid=" + std::to_string(user->pw_gid);
        // setpriv, env and sway replace one another in the same process, so m_pid ends up as
        // sway's own and can be signalled and waited for. env -i drops the caller's variables,
        // leaving just those listed.
        execlp("setpriv", "setpriv", uid.c_str(), gid.c_str(), "--init-groups", "env", "-i",
               "PATH=/usr/local/bin:/usr/bin:/bin", runtime.c_str(), home.c_str(), bus.c_str(),
               "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman",
               "sway", "-c", config.c_str(), static_cast<char*>(nullptr));
        // Reached only if setpriv could not be run; _exit skips the exit handlers the child
        // inherited from the test program.
        _exit(127);
    }
    // Sockets may exist before sway listens, so it must also answer a command. A lock file lies
    // beside the Wayland socket under the same prefix and is not taken for it.
    m_ready = WaitFor([&] {
        m_socket = FindIn(m_runtime, "wayland-");
        m_ipc = FindIn(m_runtime, "sway-ipc.");
        if (m_socket.size() > 5 && m_socket.compare(m_socket.size() - 5, 5, ".lock") == 0)
            m_socket.clear();
        return !m_socket.empty() && !m_ipc.empty() && Command("-t get_outputs").status == 0;
    }, 20000);
    if (!m_ready)
    {
        m_problem = "sway did not start: " + ReadFile(m_work + "/sway.log");
        return;
    }
    // From here on just the name is kept, as WAYLAND_DISPLAY is looked up in the runtime folder:
    // <folder>/run/wayland-1 becomes wayland-1.
    m_socket = m_socket.substr(m_runtime.size() + 1);
}

SwaySession::~SwaySession()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        // waitpid returns 0 while sway still runs, and its process id once it has ended and been
        // reaped. After five seconds it is killed outright.
        if (!WaitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, 5000))
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    // The daemon put itself in the background and is no child of this process, so it is signalled
    // but not waited for.
    if (m_busPid > 0)
        kill(m_busPid, SIGTERM);
    if (!m_work.empty())
        Run("rm -rf " + Quote(m_work));
}

std::string SwaySession::UserEnv() const
{
    // Reads the fields as they are at the time of the call. The trailing space lets a command
    // follow directly.
    const passwd* user = getpwnam(m_user.c_str());
    const std::string gid = user ? std::to_string(user->pw_gid) : "0";
    return "setpriv --reuid=" + m_user + " --regid=" + gid + " --init-groups env -i " +
           "PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR=" + Quote(m_runtime) +
           " HOME=" + Quote(m_home) + " WAYLAND_DISPLAY=" + Quote(m_socket) +
           " SWAYSOCK=" + Quote(m_ipc) +
           (m_bus.empty() ? std::string() : " DBUS_SESSION_BUS_ADDRESS=" + Quote(m_bus)) + " ";
}

CommandResult SwaySession::Command(const std::string& command) const
{
    // The command goes to the shell as it stands, so callers quote what must stay together, as
    // Exec() does.
    return Run(UserEnv() + "swaymsg " + command + " 2>&1");
}

CommandResult SwaySession::AsUser(const std::string& command) const
{
    // Quoted as one argument, so pipes and redirections in the command run as the session's user
    // too.
    return Run(UserEnv() + "sh -c " + Quote(command));
}

Image SwaySession::Screenshot(const std::string& output) const
{
    const std::string file = m_runtime + "/screen.ppm";
    // Without this, a failed grim would leave the previous picture to be read as the new one; now
    // it gives an empty image.
    unlink(file.c_str());
    AsUser("grim -t ppm " + (output.empty() ? std::string() : "-o " + Quote(output) + " ") +
           Quote(file));
    return ReadPpm(file);
}

void SwaySession::KeepScreenshot(const std::string& name, const std::string& part) const
{
    const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    // grim writes to standard output and the calling shell opens the file, so the target folder
    // need not be writable for the session's user.
    Run("mkdir -p " + Quote(dir) + " && " + UserEnv() + "grim -t png " +
        (part.empty() ? std::string() : "-g " + Quote(part) + " ") + "- > " +
        Quote(std::string(dir) + "/" + name + ".png"));
}

std::vector<std::string> SwaySession::ClientEnvironment() const
{
    // Names without a value are variables the program is to start without.
    return {"WAYLAND_DISPLAY=" + m_socket, "XDG_RUNTIME_DIR=" + m_runtime, "HOME=" + m_home,
            "XDG_CONFIG_HOME", "DISPLAY", "GDK_BACKEND",
            m_bus.empty() ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS=" + m_bus,
            "SWAYSOCK=" + m_ipc};
}

std::vector<std::string> SwaySession::Launcher() const
{
    if (getuid() != 0)
        return {};
    const passwd* user = getpwnam(m_user.c_str());
    return {"setpriv", "--reuid=" + m_user,
            "--regid=" + std::to_string(user ? user->pw_gid : 0), "--init-groups"};
}

void SwaySession::WriteHomeFile(const std::string& relative, const std::string& text) const
{
    // The quoted end mark keeps $ and backquotes in the text as they are. The text must end with a
    // newline, or the mark does not stand on a line of its own.
    AsUser("mkdir -p \"$(dirname " + Quote(m_home + "/" + relative) + ")\" && cat > " +
           Quote(m_home + "/" + relative) + " <<'GLIM_EOF'\n" + text + "GLIM_EOF\n");
}

bool SwaySession::Pointer(const std::string& steps) const
{
    // The steps stay unquoted so that the shell splits them: "move 10 20" arrives as three
    // arguments.
    return AsUser(std::string(GLIMCLOCK_VIRTUAL_POINTER) + " " + std::to_string(kOutputWidth) + " " +
                  std::to_string(kOutputHeight) + " " + steps)
               .status == 0;
}

std::string SwaySession::XDisplay() const
{
    const std::string file = m_runtime + "/display";
    // sway's own shell expands $DISPLAY, and exec does not wait for it, hence the wait for the
    // file. Without XWayland the file holds a lone newline: enough to end the wait, and trimmed to
    // empty below.
    Exec("echo \"$DISPLAY\" > " + Quote(file));
    std::string display;
    WaitFor([&] {
        display = ReadFile(file);
        return !display.empty();
    });
    while (!display.empty() && display.back() == '\n')
        display.pop_back();
    return display;
}

void SwaySession::Exec(const std::string& command) const
{
    Command("exec " + Quote(command));
}
}  // namespace e2e
