#pragma once

#include "app/logic/MonitorFit.h"

#include <memory>
#include <vector>

class wxEvtHandler;

// The monitors the desktop has, and word when they change (a monitor
// unplugged, a change of resolution): a wxEVT_DISPLAY_CHANGED queued to the
// watching window. The toolkit sends that event itself on some platforms
// only.
class MonitorWatch
{
public:
    explicit MonitorWatch(wxEvtHandler* target);
    ~MonitorWatch();
    MonitorWatch(const MonitorWatch&) = delete;
    MonitorWatch& operator=(const MonitorWatch&) = delete;

    // Each monitor's whole area in screen coordinates, panels included, the
    // primary one first.
    static std::vector<MonitorFit::Rect> Monitors();

    struct Connection;

private:
    // The monitors the toolkit knows of, where the display server's own
    // list cannot be had.
    static std::vector<MonitorFit::Rect> ToolkitMonitors();

    std::unique_ptr<Connection> m_connection;
};
