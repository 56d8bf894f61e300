#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace e2e
{
// Looks at the desktop through Xlib directly: the splash is up for only a
// second, too short to rely on starting tools while a loaded machine runs it.
// A window that goes while it is looked at (the splash closing, a menu
// going) reads as absent: never as an error, and never as half of a list.
class XView
{
public:
    XView();
    ~XView();
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    // The viewable windows of the process, at any depth (its popup menus
    // included), but for its tray icon, which lives inside the tray host,
    // and its tooltips, which come and stay wherever the pointer rests (on
    // the icon once its menu has closed).
    std::vector<unsigned long> Windows(pid_t pid);

    // The viewable top-level window of the process with this title (its
    // UTF-8 _NET_WM_NAME, else WM_NAME), or 0.
    unsigned long Find(pid_t pid, const std::string& title);

    // Empty when the window has gone.
    std::string Title(unsigned long window);

    struct Placement
    {
        int x = 0, y = 0, width = 0, height = 0;  // the client area on the screen
        std::vector<long> extents;               // the frame: left, right, top, bottom
    };
    Placement Place(unsigned long window);

    int ScreenWidth() const;
    int ScreenHeight() const;

private:
    // Xlib stays out of this header: its macros clash with the test framework's names.
    void Visit(unsigned long w, pid_t pid, std::vector<unsigned long>& out);
    std::vector<unsigned long> Children(unsigned long w);
    std::vector<long> Cardinals(unsigned long w, const char* property);
    bool Has(unsigned long w, const char* property);
    bool Tooltip(unsigned long w);

    ::_XDisplay* m_display;
};
}  // namespace e2e
