#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <string>

class MainFrame;
class PlotPanel;
class wxWindow;

// Helpers for tests that run real windows on the headless X server.
namespace wxtest
{
// Handles events for the given time.
void Pump(int milliseconds);

// Handles events until cond holds or the time is up; returns cond().
bool PumpUntil(const std::function<bool()>& cond, int timeoutMilliseconds = 5000);

// Runs a shell command on another thread while this one keeps handling
// events (the command may need this program, as xclip does for the
// clipboard); returns its standard output.
std::string RunWhilePumping(const std::string& command, int* status = nullptr);

// What the X server shows of a window's client area, children included.
// The window must be on top and painted.
wxImage ScreenImage(const wxWindow& window);

// The buffer of a drawing panel as an image.
wxImage BufferImage(const PlotPanel& panel);

// A clock as the program makes one: the first of a set of clocks read
// from the preferences file, with the set's tray icon, alarms and tick,
// not yet shown. The set is kept until its clocks have gone.
MainFrame* OpenClock();
// Ends every set of clocks the tests opened, and any clock still open; at
// the end of the tests, before the toolkit ends.
void CloseClocks();

// A fresh HOME for the duration of a test, removed afterwards, with
// XDG_CONFIG_HOME unset so that the preferences live in ~/.config.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    const std::string& Path() const { return m_path; }
    std::string ConfigFile() const { return m_path + "/.config/GlimClock/GlimClock.conf"; }
    // Where versions before the XDG folders kept the preferences.
    std::string LegacyConfigFile() const { return m_path + "/.GlimClock/GlimClock.conf"; }
    void WriteConfig(const std::string& contents) const;
    std::string ReadConfig() const;

private:
    std::string m_path;
    std::string m_oldHome;
    std::string m_oldConfigHome;
    bool m_hadConfigHome = false;
};
}  // namespace wxtest
