#include "app/SeeThrough.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace
{
GtkWidget* Widget(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? widget : nullptr;
}

void OnComposedChanged(GdkScreen*, gpointer data)
{
    auto* callback = static_cast<std::function<void()>*>(data);
    if (*callback)
        (*callback)();
}
}  // namespace

SeeThrough::SeeThrough(wxTopLevelWindow* window, std::function<void()> onBlendingChanged)
    : m_window(window), m_onBlendingChanged(std::move(onBlendingChanged))
{
    if (GtkWidget* widget = Widget(m_window))
        m_composedSignal = g_signal_connect(gtk_widget_get_screen(widget), "composited-changed",
                                            G_CALLBACK(OnComposedChanged), &m_onBlendingChanged);
}

SeeThrough::~SeeThrough()
{
    GtkWidget* widget = Widget(m_window);
    if (m_composedSignal && widget)
        g_signal_handler_disconnect(gtk_widget_get_screen(widget), m_composedSignal);
}

void SeeThrough::SetClickThrough(bool on)
{
    GtkWidget* widget = Widget(m_window);
    GdkWindow* surface = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!surface || m_clickThrough == on)
        return;
    // An empty input shape (X11) or input region (Wayland) leaves every
    // pointer event to whatever lies beneath; none restores the whole window.
    if (on)
    {
        cairo_region_t* nothing = cairo_region_create();
        gdk_window_input_shape_combine_region(surface, nothing, 0, 0);
        cairo_region_destroy(nothing);
    }
    else
    {
        gdk_window_input_shape_combine_region(surface, nullptr, 0, 0);
    }
    m_clickThrough = on;
}

void SeeThrough::SetOpacity(int percent)
{
    GtkWidget* widget = Widget(m_window);
    if (!widget || m_opacity == percent)
        return;
    // On X11 the window's opacity property, which a compositor that starts
    // later takes up too.
    gtk_widget_set_opacity(widget, percent / 100.0);
    m_opacity = percent;
}

bool SeeThrough::Blends() const
{
    GtkWidget* widget = Widget(m_window);
    // A Wayland compositor blends, but is never told the window's opacity:
    // the clock paints itself opaque, outside the toolkit's own drawing.
    return widget && GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget)) &&
           gdk_screen_is_composited(gtk_widget_get_screen(widget));
}
