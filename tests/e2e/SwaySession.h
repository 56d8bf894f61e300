#pragma once

#include "Desktop.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e
{
// A headless sway (software rendering, no input devices, no XWayland) run
// by an ordinary user, since sway refuses to run as root: the user is made
// when missing. Its runtime folder and a fresh HOME are the user's own and
// go with this object, as does sway. With XWayland, as sway sessions have it;
// with a status bar, swaybar along the top with its tray (the host of status
// items), and a session bus of the session's own for it and its programs.
class SwaySession
{
public:
    explicit SwaySession(bool xwayland = false, bool statusBar = false);
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Whether sway came up; Problem() says why not.
    bool Ready() const { return m_ready; }
    const std::string& Problem() const { return m_problem; }

    // A sway command through its IPC socket; its output (JSON).
    CommandResult Command(const std::string& command) const;
    // A program as the session's user (a shell command line), its output.
    CommandResult AsUser(const std::string& command) const;
    // A screenshot of the whole layout (grim), or of one output.
    Image Screenshot(const std::string& output = "") const;
    // Saves a screenshot where GLIMCLOCK_SCREENSHOT_DIR asks, of the whole
    // layout or of a part of it ("X,Y WxH").
    void KeepScreenshot(const std::string& name, const std::string& part = "") const;

    // What a program run in the session needs: its Wayland socket, runtime
    // folder and HOME; no X display, no session bus of the caller's.
    std::vector<std::string> ClientEnvironment() const;
    // A launcher for ClockProcess that becomes the session's user and
    // keeps the process id.
    std::vector<std::string> Launcher() const;
    // Writes a file in HOME as the user's own.
    void WriteHomeFile(const std::string& relative, const std::string& text) const;
    std::string Home() const { return m_home; }
    // The X display sway's XWayland serves (empty without it).
    std::string XDisplay() const;

    // Works the pointer: steps as tests/e2e/virtual-pointer.cpp takes them
    // ("move X Y", "press", "release", "right", "wait MS").
    bool Pointer(const std::string& steps) const;

    // A program (a Wayland client) started in the session with sway's exec.
    void Exec(const std::string& command) const;

private:
    std::string UserEnv() const;

    std::string m_user = "glimsway";
    std::string m_work;
    std::string m_home;
    std::string m_runtime;
    std::string m_bus;     // the session bus's address, with a status bar
    pid_t m_busPid = -1;
    std::string m_socket;  // Wayland socket's name
    std::string m_ipc;     // sway's IPC socket
    pid_t m_pid = -1;
    bool m_ready = false;
    std::string m_problem;
};
}  // namespace e2e
