#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
