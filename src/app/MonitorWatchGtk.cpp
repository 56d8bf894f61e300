#include "app/MonitorWatch.h"

#include <wx/display.h>
#include <wx/event.h>

#include <gtk/gtk.h>

struct MonitorWatch::Connection
{
    wxEvtHandler* target;
    GdkScreen* screen;
    gulong monitors = 0;
    gulong size = 0;
    guint idle = 0;  // the queued report, if any
};

namespace
{
// One change of the display brings both signals, and a new monitor layout
// may take more than one step: the window hears of it once, after them.
gboolean Report(gpointer data)
{
    auto* connection = static_cast<MonitorWatch::Connection*>(data);
    connection->idle = 0;
    // The toolkit's idea of the monitors predates the change.
    wxDisplay::InvalidateCache();
    connection->target->QueueEvent(new wxDisplayChangedEvent());
    return G_SOURCE_REMOVE;
}

void OnChanged(GdkScreen*, gpointer data)
{
    auto* connection = static_cast<MonitorWatch::Connection*>(data);
    if (!connection->idle)
        connection->idle = g_idle_add(Report, connection);
}
}  // namespace

MonitorWatch::MonitorWatch(wxEvtHandler* target)
    : m_connection(new Connection{target, gdk_screen_get_default()})
{
    if (!m_connection->screen)
        return;
    m_connection->monitors = g_signal_connect(m_connection->screen, "monitors-changed",
                                              G_CALLBACK(OnChanged), m_connection.get());
    m_connection->size = g_signal_connect(m_connection->screen, "size-changed",
                                          G_CALLBACK(OnChanged), m_connection.get());
}

MonitorWatch::~MonitorWatch()
{
    if (m_connection->idle)
        g_source_remove(m_connection->idle);
    if (!m_connection->screen)
        return;
    g_signal_handler_disconnect(m_connection->screen, m_connection->monitors);
    g_signal_handler_disconnect(m_connection->screen, m_connection->size);
}
