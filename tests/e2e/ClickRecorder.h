#pragma once

#include "Desktop.h"

#include <cstdint>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace e2e
{
// Another client's plain window of one colour, laid on the screen where no
// window manager moves it, that records the buttons pressed on it: what
// lies beneath the clock. Made before the clock starts, it stays beneath the
// clock's window.
class ClickRecorder
{
public:
    // A window kept below the others, or the desktop's own kind of window
    // (which some window managers raise when it is clicked, and some
    // compositors draw alone beneath a translucent window).
    enum Kind
    {
        BELOW,
        DESKTOP
    };
    ClickRecorder(const Geometry& place, uint32_t rgb, Kind kind = BELOW);
    // Waits until the window is on the screen.
    bool Shown(int timeoutMs = 10000);
    ~ClickRecorder();
    ClickRecorder(const ClickRecorder&) = delete;
    ClickRecorder& operator=(const ClickRecorder&) = delete;

    struct Press
    {
        int button;
        int x, y;  // on the screen
    };
    // Every press so far, oldest first.
    const std::vector<Press>& Presses();
    // Waits until `count` presses in all have arrived.
    bool WaitForPresses(size_t count, int timeoutMs = 10000);

    // Fills the window with another colour.
    void Paint(uint32_t rgb);

    unsigned long Window() const { return m_window; }

private:
    ::_XDisplay* m_display;
    unsigned long m_window = 0;
    std::vector<Press> m_presses;
};
}  // namespace e2e
