#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace e2e;

namespace
{
// A headless Wayland compositor beside the session's X server, as on a
// Wayland desktop that offers XWayland; stopped when this object goes.
class Compositor
{
public:
    Compositor() : m_socket("glim-wayland-" + std::to_string(getpid()))
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        m_path = std::string(runtime ? runtime : "/tmp") + "/" + m_socket;
        m_pid = fork();
        if (m_pid == 0)
        {
            freopen("/dev/null", "w", stderr);
            freopen("/dev/null", "w", stdout);
            const std::string socket = "--socket=" + m_socket;
            execlp("weston", "weston", "--backend=headless-backend.so", socket.c_str(),
                   "--idle-time=0", static_cast<char*>(nullptr));
            _exit(127);
        }
        struct stat st;
        WaitFor([&] { return stat(m_path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode); });
    }
    ~Compositor()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Ready() const
    {
        struct stat st;
        return stat(m_path.c_str(), &st) == 0;
    }
    const std::string& Socket() const { return m_socket; }

private:
    std::string m_socket;
    std::string m_path;
    pid_t m_pid = -1;
};
}  // namespace

TEST(Wayland, PrefersX11WhereBothAreOffered)
{
    Compositor wayland;
    ASSERT_TRUE(wayland.Ready());
    // An entry without "=" removes that variable from the clock's environment.
    ClockProcess clock({"GDK_BACKEND", "WAYLAND_DISPLAY=" + wayland.Socket()});
    // Found on the X server: keep-above and frame changes work there.
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    EXPECT_NE(std::string::npos, Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"));
}

TEST(Wayland, StartsWhereOnlyWaylandIsOffered)
{
    Compositor wayland;
    ASSERT_TRUE(wayland.Ready());
    ClockProcess clock({"GDK_BACKEND", "DISPLAY", "WAYLAND_DISPLAY=" + wayland.Socket(),
                        "WAYLAND_DEBUG=client"});
    // The protocol log shows the clock's window handed to the compositor.
    EXPECT_TRUE(WaitFor([&] {
        return clock.ErrorOutput().find("set_title(\"GlimClock\")") != std::string::npos || !clock.Running();
    }, 15000));
    EXPECT_NE(std::string::npos, clock.ErrorOutput().find("set_title(\"GlimClock\")"));
    const bool running = clock.Running();
    EXPECT_TRUE(running) << clock.ErrorOutput().substr(clock.ErrorOutput().size() > 3000 ? clock.ErrorOutput().size() - 3000 : 0);
}

// Every saved setting, on and off, on a display where no X11 call may be
// made: window manager hints, "show desktop" watching and frame changes
// included. The clock must come up and keep running with each.
TEST(Wayland, EverySavedSettingStartsWhereOnlyWaylandIsOffered)
{
    struct Case
    {
        const char* what;
        const char* file;
    };
    const Case cases[] = {
        {"keep below on every workspace, no frame",
         "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=2\nAllWorkspaces=1\nKeepBelow=1\n"},
        {"keep below on one workspace, sizing border",
         "[INIT]\nAlwaysOnTop=0\nSmallFrame=1\nAllWorkspaces=0\nKeepBelow=1\n"},
        {"on top, one workspace, title bar, a saved place",
         "[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nWindowLeft=40\nWindowTop=30\nWindowRight=500\n"
         "WindowBottom=200\nAllWorkspaces=0\nKeepBelow=0\n"},
        {"neither on top nor below",
         "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nAllWorkspaces=1\nKeepBelow=0\n"},
    };
    const std::string dir = std::string(std::getenv("HOME")) + "/.config/GlimClock";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(dir + "/GlimClock.conf") << c.file;
        Compositor wayland;
        ASSERT_TRUE(wayland.Ready());
        ClockProcess clock({"GDK_BACKEND", "DISPLAY", "WAYLAND_DISPLAY=" + wayland.Socket(),
                            "WAYLAND_DEBUG=client"});
        // The first frame committed to the compositor: by then the saved
        // settings have been applied to the window.
        const auto framed = [&] {
            const std::string log = clock.ErrorOutput();
            return log.find("set_title(\"GlimClock\")") != std::string::npos &&
                   log.find("wl_surface@", log.find("set_title(\"GlimClock\")")) != std::string::npos &&
                   log.find("commit()", log.find("set_title(\"GlimClock\")")) != std::string::npos;
        };
        EXPECT_TRUE(WaitFor([&] { return framed() || !clock.Running(); }, 15000));
        // A second tick later the face has been redrawn with every setting in force.
        const std::string::size_type seen = clock.ErrorOutput().size();
        EXPECT_TRUE(WaitFor([&] {
            return clock.ErrorOutput().find("commit()", seen) != std::string::npos || !clock.Running();
        }, 15000));
        const std::string log = clock.ErrorOutput();
        EXPECT_TRUE(clock.Running()) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
        EXPECT_EQ(std::string::npos, log.find("GdkX11Display"));
    }
}
