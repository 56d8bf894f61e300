#include "app/MonitorWatch.h"

#include <wx/display.h>
#include <wx/event.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

struct MonitorWatch::Connection
{
    wxEvtHandler* target;
    GdkScreen* screen;
    gulong monitors = 0;
    gulong size = 0;
    guint idle = 0;        // the queued report, if any
    int randrEvents = -1;  // the X server's first RandR event, once watched
};

namespace
{
bool OnX11()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display);
}

// One change of the display brings several signals, and a new monitor
// layout may take more than one step: the window hears of it once, after
// them.
gboolean Report(gpointer data)
{
    auto* connection = static_cast<MonitorWatch::Connection*>(data);
    connection->idle = 0;
    // The toolkit's idea of the monitors predates the change.
    wxDisplay::InvalidateCache();
    connection->target->QueueEvent(new wxDisplayChangedEvent());
    return G_SOURCE_REMOVE;
}

void QueueReport(MonitorWatch::Connection* connection)
{
    if (!connection->idle)
        connection->idle = g_idle_add(Report, connection);
}

void OnChanged(GdkScreen*, gpointer data)
{
    QueueReport(static_cast<MonitorWatch::Connection*>(data));
}

// GDK says nothing of a change to monitors it does not list, and it leaves
// out those on outputs the server has not yet found connected: the server
// tells of every change.
GdkFilterReturn OnRootEvent(GdkXEvent* xevent, GdkEvent*, gpointer data)
{
    auto* connection = static_cast<MonitorWatch::Connection*>(data);
    const int type = static_cast<XEvent*>(xevent)->type - connection->randrEvents;
    if (type == RRScreenChangeNotify || type == RRNotify)
        QueueReport(connection);
    return GDK_FILTER_CONTINUE;
}

// Whether the X server can list its monitors (RandR 1.5).
bool ListsMonitors(Display* display)
{
    int events = 0, errors = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &events, &errors) &&
           XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5));
}

// The monitors as the X server shows them, which is what the window manager
// places windows on. Empty where there is no such list.
std::vector<MonitorFit::Rect> ServerMonitors()
{
    std::vector<MonitorFit::Rect> monitors;
    if (!OnX11())
        return monitors;
    Display* display = gdk_x11_get_default_xdisplay();
    if (!ListsMonitors(display))
        return monitors;
    int count = 0;
    XRRMonitorInfo* list =
        XRRGetMonitors(display, gdk_x11_get_default_root_xwindow(), True, &count);
    if (!list)
        return monitors;
    for (int i = 0; i < count; ++i)
    {
        const MonitorFit::Rect rect{list[i].x, list[i].y, list[i].width, list[i].height};
        if (list[i].primary)
            monitors.insert(monitors.begin(), rect);
        else
            monitors.push_back(rect);
    }
    XRRFreeMonitors(list);
    return monitors;
}
}  // namespace

std::vector<MonitorFit::Rect> MonitorWatch::Monitors()
{
    std::vector<MonitorFit::Rect> monitors = ServerMonitors();
    return monitors.empty() ? ToolkitMonitors() : monitors;
}

MonitorWatch::MonitorWatch(wxEvtHandler* target)
    : m_connection(new Connection{target, gdk_screen_get_default()})
{
    if (!m_connection->screen)
        return;
    m_connection->monitors = g_signal_connect(m_connection->screen, "monitors-changed",
                                              G_CALLBACK(OnChanged), m_connection.get());
    m_connection->size = g_signal_connect(m_connection->screen, "size-changed",
                                          G_CALLBACK(OnChanged), m_connection.get());
    if (!OnX11())
        return;
    Display* display = gdk_x11_get_default_xdisplay();
    int errors = 0;
    if (!ListsMonitors(display) || !XRRQueryExtension(display, &m_connection->randrEvents, &errors))
        return;
    // The selection replaces GDK's own on this connection, so it asks for
    // what GDK asks for too.
    XRRSelectInput(display, gdk_x11_get_default_root_xwindow(),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask |
                       RROutputPropertyNotifyMask);
    gdk_window_add_filter(gdk_get_default_root_window(), OnRootEvent, m_connection.get());
}

MonitorWatch::~MonitorWatch()
{
    if (m_connection->idle)
        g_source_remove(m_connection->idle);
    if (m_connection->randrEvents != -1)
        gdk_window_remove_filter(gdk_get_default_root_window(), OnRootEvent, m_connection.get());
    if (!m_connection->screen)
        return;
    g_signal_handler_disconnect(m_connection->screen, m_connection->monitors);
    g_signal_handler_disconnect(m_connection->screen, m_connection->size);
}
