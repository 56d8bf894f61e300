/*
 * Brings a window's rectangle back onto the monitors. InSight fills the gaps of a saved placement
 * from the current rectangle, passes the result to Place and copies back the parts that changed.
 * Place leaves a covered window alone, centres one that touches no monitor, and otherwise tries
 * the suitable monitors and keeps the smallest move. Right and bottom edges are the first
 * coordinates outside a rectangle, so neighbouring monitors share an edge value without
 * overlapping.
 */
#include "app/logic/MonitorFit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace MonitorFit
{
namespace
{
bool Empty(const Rect& r)
{
    return r.width <= 0 || r.height <= 0;
}

// 64-bit edges: a window at the far end of the 16-bit range plus its size
// must not wrap.
int64_t Right(const Rect& r)
{
    return int64_t(r.x) + r.width;
}

int64_t Bottom(const Rect& r)
{
    return int64_t(r.y) + r.height;
}

bool Overlap(const Rect& a, const Rect& b)
{
    // Strict comparisons: a window starting at x 1920 does not touch a monitor that ends there.
    return a.x < Right(b) && b.x < Right(a) && a.y < Bottom(b) && b.y < Bottom(a);
}

bool Fits(const Rect& window, const Rect& monitor)
{
    return window.width <= monitor.width && window.height <= monitor.height;
}

// The window at its size on this monitor (cut down where larger), moved as
// little as it takes to lie wholly on it.
Rect OnMonitor(const Rect& window, const Rect& monitor)
{
    Rect r = window;
    // The size is cut before the position is clamped, because std::clamp needs a lower bound no
    // greater than the upper one. On a monitor at x 0 with width 1920, a window at 1800 with width
    // 300 moves to 1620.
    r.width = std::min(window.width, monitor.width);
    r.height = std::min(window.height, monitor.height);
    r.x = std::clamp(window.x, monitor.x, monitor.x + monitor.width - r.width);
    r.y = std::clamp(window.y, monitor.y, monitor.y + monitor.height - r.height);
    return r;
}

Rect CentredOn(const Rect& window, const Rect& monitor)
{
    Rect r = window;
    r.width = std::min(window.width, monitor.width);
    r.height = std::min(window.height, monitor.height);
    r.x = monitor.x + (monitor.width - r.width) / 2;
    r.y = monitor.y + (monitor.height - r.height) / 2;
    return r;
}

double Distance(const Rect& a, const Rect& b)
{
    // The squared distance between the top left corners is enough for comparing. Doubles keep the
    // differences and squares from overflowing an int.
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}
}  // namespace

bool WithinMonitors(const Rect& window, const std::vector<Rect>& monitors)
{
    if (Empty(window))
        return false;
    // Cut the window along every monitor edge inside it; it is covered when
    // each piece lies on some monitor.
    std::vector<int64_t> xs{window.x, Right(window)}, ys{window.y, Bottom(window)};
    for (const Rect& m : monitors)
    {
        for (int64_t x : {int64_t(m.x), Right(m)})
            if (x > window.x && x < Right(window))
                xs.push_back(x);
        for (int64_t y : {int64_t(m.y), Bottom(m)})
            if (y > window.y && y < Bottom(window))
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // With a seam at 1920, a window from 1800 to 2100 is checked as 1800 to 1920 and 1920 to 2100.
    // No monitor edge runs through a piece, so one monitor must hold it whole. Edges shared by
    // monitors appear twice in the lists and give pieces of no size, which are skipped.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j)
        {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                continue;
            const bool covered = std::any_of(monitors.begin(), monitors.end(), [&](const Rect& m) {
                return !Empty(m) && m.x <= xs[i] && xs[i + 1] <= Right(m) && m.y <= ys[j] &&
                       ys[j + 1] <= Bottom(m);
            });
            if (!covered)
                return false;
        }
    return true;
}

Rect Place(const Rect& window, const std::vector<Rect>& monitors)
{
    std::vector<Rect> usable;
    std::copy_if(monitors.begin(), monitors.end(), std::back_inserter(usable),
                 [](const Rect& m) { return !Empty(m); });
    if (usable.empty() || Empty(window) || WithinMonitors(window, usable))
        return window;

    // If some monitor can hold the window whole, only such monitors are candidates and the size is
    // kept; otherwise all are, and the window is cut down. Either way at least one candidate
    // exists, which the dereference of target below relies on.
    const bool fitsSomewhere =
        std::any_of(usable.begin(), usable.end(), [&](const Rect& m) { return Fits(window, m); });
    const auto candidate = [&](const Rect& m) { return !fitsSomewhere || Fits(window, m); };

    const bool touches =
        std::any_of(usable.begin(), usable.end(), [&](const Rect& m) { return Overlap(window, m); });
    if (!touches)
    {
        // The primary monitor, unless the window is larger than it and fits
        // on another.
        const auto target = std::find_if(usable.begin(), usable.end(), candidate);
        return CentredOn(window, *target);
    }

    // Ties go to the monitor listed first, the primary one.
    Rect best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Rect& m : usable)
    {
        if (!candidate(m))
            continue;
        const Rect placed = OnMonitor(window, m);
        const double d = Distance(placed, window);
        if (d < bestDistance)
        {
            best = placed;
            bestDistance = d;
        }
    }
    return best;
}

Placement InSight(Placement place, const Rect& current, const std::vector<Rect>& monitors)
{
    // Width and height count only together: if either is missing, both come from the current
    // rectangle.
    const Rect wanted{place.left != -1 ? place.left : current.x,
                      place.top != -1 ? place.top : current.y,
                      place.Sized() ? place.width : current.width,
                      place.Sized() ? place.height : current.height};
    const Rect fit = Place(wanted, monitors);
    if (fit.x != wanted.x)
        place.left = fit.x;
    if (fit.y != wanted.y)
        place.top = fit.y;
    if (fit.width != wanted.width || fit.height != wanted.height)
    {
        place.width = fit.width;
        place.height = fit.height;
    }
    return place;
}
}  // namespace MonitorFit
