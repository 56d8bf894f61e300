/*
 * Builds the toolkit's own list of monitors, putting the primary one in front wherever the toolkit
 * counts it and leaving the others in the toolkit's order.
 */
#include "app/MonitorWatch.h"

#include <wx/display.h>

std::vector<MonitorFit::Rect> MonitorWatch::ToolkitMonitors()
{
    std::vector<MonitorFit::Rect> monitors;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    {
        const wxDisplay display(i);
        const wxRect r = display.GetGeometry();
        const MonitorFit::Rect rect{r.x, r.y, r.width, r.height};
        if (display.IsPrimary())
            monitors.insert(monitors.begin(), rect);
        else
            monitors.push_back(rect);
    }
    return monitors;
}
