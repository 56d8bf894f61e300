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

// A window's outer place in parts, as the preferences keep it: a coordinate
// of -1 leaves the window where it is on that axis, a width or height of 0
// leaves its size.
struct Placement
{
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;

    bool Sized() const { return width > 0 && height > 0; }
    bool operator==(const Placement& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

// `place` brought into sight, for a window whose outer rectangle is now
// `current`, which stands in for the parts `place` leaves. A part the fit
// changes is set to the fitted value (the size as a whole); every other part
// stays as it was, -1 and 0 included.
Placement InSight(Placement place, const Rect& current, const std::vector<Rect>& monitors);
}  // namespace MonitorFit
