/*
 * Asks Windows for the monitors through a callback that adds one rectangle per call to the
 * caller's list, and turns to the toolkit's list when that fails or finds none.
 */
#include "app/MonitorWatch.h"

#include <wx/event.h>

#include <windows.h>

// wxMSW turns WM_DISPLAYCHANGE into wxEVT_DISPLAY_CHANGED for every
// top-level window itself: there is nothing to watch.
struct MonitorWatch::Connection
{
};

MonitorWatch::MonitorWatch(wxEvtHandler*) : m_connection(new Connection) {}

MonitorWatch::~MonitorWatch() = default;

namespace
{
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info;
    // Windows requires the size to be filled in before the call.
    info.cbSize = sizeof info;
    // TRUE keeps the enumeration going, so a monitor that cannot be queried is merely left out.
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    auto& monitors = *reinterpret_cast<std::vector<MonitorFit::Rect>*>(data);
    const RECT& r = info.rcMonitor;
    // The right and bottom edges are exclusive: 1920 to 3840 is 1920 wide.
    const MonitorFit::Rect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), rect);
    else
        monitors.push_back(rect);
    return TRUE;
}
}  // namespace

std::vector<MonitorFit::Rect> MonitorWatch::Monitors()
{
    std::vector<MonitorFit::Rect> monitors;
    if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors)) ||
        monitors.empty())
        return ToolkitMonitors();
    return monitors;
}
