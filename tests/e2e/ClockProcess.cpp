/*
 * Starts the clock binary in a forked child, finds its windows by process id and collects its exit
 * status. The child's stderr goes to a file in /tmp that ErrorOutput reads and the destructor
 * removes. WaitExit and the destructor both learn of the end through Running, which reaps the
 * child once and keeps the status.
 */
#include "ClockProcess.h"

#include "Desktop.h"
#include "XView.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e
{
ClockProcess::ClockProcess(const std::vector<std::string>& extraEnv,
                           const std::vector<std::string>& args,
                           const std::vector<std::string>& launcher)
{
    static int counter = 0;
    // The test program's pid plus a running number keeps two clocks of one test from sharing a
    // file.
    m_errFile = "/tmp/glimclock-stderr." + std::to_string(getpid()) + "." + std::to_string(++counter);
    m_pid = fork();
    if (m_pid == 0)
    {
        for (const std::string& e : extraEnv)
        {
            // putenv keeps the pointer, not a copy; the strings of extraEnv live on in the child
            // until exec.
            if (e.find('=') == std::string::npos)
                unsetenv(e.c_str());
            else
                putenv(const_cast<char*>(e.c_str()));
        }
        const int fd = open(m_errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            dup2(fd, 2);
        std::vector<char*> argv;
        for (const std::string& a : launcher)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(const_cast<char*>(GLIMCLOCK_BINARY));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test program.
        _exit(127);
    }
}

ClockProcess::~ClockProcess()
{
    if (m_pid > 0 && Running())
    {
        kill(m_pid, SIGTERM);
        // -1 also stands for death by a signal, so Running decides whether SIGKILL is needed.
        if (WaitExit(3000) == -1 && Running())
        {
            kill(m_pid, SIGKILL);
            WaitExit(3000);
        }
    }
    unlink(m_errFile.c_str());
}

unsigned long ClockProcess::Window(int timeoutMs)
{
    if (m_window)
        return m_window;
    // The clock is the window titled GlimClock; the splash before it, dialogs
    // and notifications are others.
    XView x;
    // Giving up once the process has ended saves waiting out the timeout after a failed start.
    WaitFor([&] { return (m_window = x.Find(m_pid, "GlimClock")) != 0 || !Running(); }, timeoutMs,
            50);
    return m_window;
}

std::vector<unsigned long> ClockProcess::VisibleWindows() const
{
    return VisibleWindowsOf(m_pid);
}

unsigned long ClockProcess::WindowTitled(const std::string& title) const
{
    return XView().Find(m_pid, title);
}

bool ClockProcess::Running()
{
    if (m_reaped)
        return false;
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == 0)
        return true;
    m_reaped = true;
    m_status = r == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int ClockProcess::WaitExit(int timeoutMs)
{
    WaitFor([&] { return !Running(); }, timeoutMs, 20);
    return m_reaped ? m_status : -1;
}

std::string ClockProcess::ErrorOutput() const
{
    std::ifstream in(m_errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace e2e
