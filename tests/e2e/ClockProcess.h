#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e
{
// The real glimclock binary, started in the current desktop session and
// stopped (if still running) when this object goes.
class ClockProcess
{
public:
    // extraEnv: "NAME=value" entries added to (or replacing in) the environment;
    // a bare "NAME" removes that variable. args: the command line after the
    // program's name. launcher: a command the binary is started through (its
    // path and args follow it); it must exec the binary, so the process stays
    // the clock's.
    explicit ClockProcess(const std::vector<std::string>& extraEnv = {},
                          const std::vector<std::string>& args = {},
                          const std::vector<std::string>& launcher = {});
    ~ClockProcess();

    pid_t Pid() const { return m_pid; }

    // The clock's visible top-level window (0 if none appeared in time).
    unsigned long Window(int timeoutMs = 15000);
    // Every visible window of the process but its tray icon, e.g. to see
    // that no dialog is open.
    std::vector<unsigned long> VisibleWindows() const;
    // The visible window of the process with exactly this title (0: none).
    unsigned long WindowTitled(const std::string& title) const;

    bool Running();
    // Exit status, or -1 if it did not end in time (or died from a signal).
    int WaitExit(int timeoutMs = 5000);
    std::string ErrorOutput() const;  // what it wrote to stderr

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = -1;
    unsigned long m_window = 0;
    std::string m_errFile;
};
}  // namespace e2e
