#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace e2e
{
// Looks at the desktop through Xlib directly: the splash is up for only a
// second, too short to rely on starting tools while a loaded machine runs it.
class XView
{
public:
    XView();
    ~XView();

    // The viewable top-level window of the process with this title (its
    // UTF-8 _NET_WM_NAME, else WM_NAME), or 0.
    unsigned long Find(pid_t pid, const std::string& title);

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
    std::vector<unsigned long> Children(unsigned long w);
    std::vector<long> Cardinals(unsigned long w, const char* property);
    std::string Title(unsigned long w);
    bool Matches(unsigned long w, pid_t pid, const std::string& title);

    ::_XDisplay* m_display;
    void* m_previous;  // the error handler before ours
};
}  // namespace e2e
