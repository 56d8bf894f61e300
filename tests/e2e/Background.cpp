/*
 * Runs a command through a forked shell in a process group of its own, which the destructor
 * terminates as a whole before reaping the shell.
 */
#include "Background.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e
{
Background::Background(const std::string& command)
{
    m_pid = fork();
    if (m_pid == 0)
    {
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", ("exec >/dev/null 2>&1; " + command).c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
}

Background::~Background()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGTERM);
    int status;
    waitpid(m_pid, &status, 0);
}

void Background::Signal(int signal)
{
    // A positive pid reaches that one process, not its group.
    if (m_pid > 0)
        kill(m_pid, signal);
}
}  // namespace e2e
