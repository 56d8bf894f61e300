/*
 * Keeps a real wxWidgets program running under test: it handles events while a test waits, reads
 * back what was drawn, and isolates the preferences. Timed waits all go through PumpUntil.
 * OpenClock and CloseClocks share one list that owns the clock sets; a TempHome must exist before
 * OpenClock if the clock is to read its preferences from there.
 */
#include "WxTestSupport.h"

#include "ClockSetTestAccess.h"
#include "PlotPanelTestAccess.h"
#include "app/ClockSet.h"
#include "display/PlotPanel.h"

#include <wx/app.h>
#include <wx/window.h>
#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace wxtest
{
void Pump(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& cond, int timeoutMilliseconds)
{
    wxStopWatch watch;
    // A condition that already holds returns before any event is handled.
    while (!cond())
    {
        // Asks once more at the time limit, so a condition met in the last round still counts.
        if (watch.Time() >= timeoutMilliseconds)
            return cond();
        // With true, a call made while another yield is running returns quietly instead of
        // asserting.
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

std::string RunWhilePumping(const std::string& command, int* status)
{
    auto result = std::async(std::launch::async, [command] {
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return std::make_pair(-1, out);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
            out.append(buf, n);
        return std::make_pair(pclose(pipe), out);
    });
    PumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              60000);
    // The status is the raw value from pclose, not the exit code: on Linux an exit code of 1
    // arrives as 256. It is -1 if the command could not be started.
    const auto [code, out] = result.get();
    if (status)
        *status = code;
    return out;
}

wxImage ScreenImage(const wxWindow& window)
{
    const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
    const wxSize size = window.GetClientSize();
    // Waits until the X server has carried out the drawing requests sent so far; otherwise the
    // picture could miss the latest ones.
    gdk_display_sync(gdk_display_get_default());
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x,
                                                   origin.y, size.x, size.y);
    if (!pixbuf)
        return wxImage();
    wxImage image(size.x, size.y);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            // Rows may be padded, so the offset uses the stride and not width times channels. A
            // fourth channel, if present, is skipped.
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

wxImage BufferImage(const PlotPanel& panel)
{
    const BufferSurface* buffer = PlotPanelTestAccess::Buffer(panel);
    return buffer ? buffer->ToImage() : wxImage();
}

TempHome::TempHome()
{
    char tmpl[] = "/tmp/glimhome.XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
    if (const char* old = std::getenv("HOME"))
        m_oldHome = old;
    setenv("HOME", m_path.c_str(), 1);
    if (const char* old = std::getenv("XDG_CONFIG_HOME"))
    {
        m_hadConfigHome = true;
        m_oldConfigHome = old;
    }
    // If set, it would take precedence over ~/.config and lead to the user's own preferences.
    unsetenv("XDG_CONFIG_HOME");
}

TempHome::~TempHome()
{
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    setenv("HOME", m_oldHome.c_str(), 1);
    if (m_hadConfigHome)
        setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

void TempHome::WriteConfig(const std::string& contents) const
{
    wxFileName::Mkdir(wxFileName(ConfigFile()).GetPath(), 0777, wxPATH_MKDIR_FULL);
    // The unnamed stream closes at the end of the statement, so a clock opened next reads the full
    // contents.
    std::ofstream(ConfigFile(), std::ios::binary) << contents;
}

// A missing file reads as an empty string.
std::string TempHome::ReadConfig() const
{
    std::ifstream in(ConfigFile(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace wxtest

namespace
{
std::vector<std::unique_ptr<ClockSet>>& Sets()
{
    // Holding pointers keeps each ClockSet at its address when the vector grows or drops others.
    static std::vector<std::unique_ptr<ClockSet>> sets;
    return sets;
}
}  // namespace

namespace wxtest
{
MainFrame* OpenClock()
{
    std::vector<std::unique_ptr<ClockSet>>& sets = Sets();
    // Sets whose clocks have gone are dropped here, at the next opening; erase returns the
    // following element, so none is skipped.
    for (auto it = sets.begin(); it != sets.end();)
        it = ClockSetTestAccess::Empty(**it) ? sets.erase(it) : it + 1;
    sets.push_back(std::make_unique<ClockSet>());
    return sets.back()->Open();
}

void CloseClocks()
{
    Sets().clear();
}
}  // namespace wxtest
