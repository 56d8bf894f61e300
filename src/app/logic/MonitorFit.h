#pragma once

#include <vector>

// Where a window belongs on the monitors the desktop has now. A place saved
// while another monitor was attached, or before a change of resolution, may
// lie where no monitor is; the window is then brought back into sight.
namespace MonitorFit
{
struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Rect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// The place for a window whose outer rectangle is `window`, given the
// monitors in screen coordinates with the primary one first:
// - wholly within the monitors (across the seam of two counts): unchanged;
// - partly on a monitor: moved by the least distance that puts it wholly on
//   the nearest monitor;
// - on no monitor at all: centred on the primary one.
// The size changes only for a window larger than every monitor, which is
// cut down to the monitor it goes to. With no monitors the window stays.
Rect Place(const Rect& window, const std::vector<Rect>& monitors);

// Whether every pixel of `window` lies on some monitor.
bool WithinMonitors(const Rect& window, const std::vector<Rect>& monitors);
}  // namespace MonitorFit
