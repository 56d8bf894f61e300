#include "app/LayerSurface.h"

#include "common/LoadedLibrary.h"

#include <wx/toplevel.h>

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>
// For the functions' types only: the library itself is loaded at run time.
#include <gtk-layer-shell/gtk-layer-shell.h>

#include <wayland-client.h>


// The layer shell library, loaded only where a Wayland compositor offers
// the protocol, so that X11 sessions load nothing for it; and the output
// the surface was put on.
struct LayerSurface::Library
{
    Library() : library("libgtk-layer-shell.so.0")
    {
        if (!library.IsLoaded())
            return;
        isSupported = Find<decltype(isSupported)>("gtk_layer_is_supported");
        protocolVersion = Find<decltype(protocolVersion)>("gtk_layer_get_protocol_version");
        init = Find<decltype(init)>("gtk_layer_init_for_window");
        setNamespace = Find<decltype(setNamespace)>("gtk_layer_set_namespace");
        setLayer = Find<decltype(setLayer)>("gtk_layer_set_layer");
        setMonitor = Find<decltype(setMonitor)>("gtk_layer_set_monitor");
        setAnchor = Find<decltype(setAnchor)>("gtk_layer_set_anchor");
        setMargin = Find<decltype(setMargin)>("gtk_layer_set_margin");
        getMargin = Find<decltype(getMargin)>("gtk_layer_get_margin");
        setExclusiveZone = Find<decltype(setExclusiveZone)>("gtk_layer_set_exclusive_zone");
        setKeyboardMode = Find<decltype(setKeyboardMode)>("gtk_layer_set_keyboard_mode");
    }
    ~Library()
    {
        if (moveAnswer)
            wl_callback_destroy(moveAnswer);
        if (clock && afterPaintHandler)
            g_signal_handler_disconnect(clock, afterPaintHandler);
        if (display && removedHandler)
            g_signal_handler_disconnect(display, removedHandler);
        if (monitor)
            g_object_unref(monitor);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool IsOk() const
    {
        return isSupported && protocolVersion && init && setNamespace && setLayer && setMonitor &&
               setAnchor && setMargin && getMargin && setExclusiveZone && setKeyboardMode;
    }

    void Hold(GdkMonitor* next)
    {
        if (next)
            g_object_ref(next);
        if (monitor)
            g_object_unref(monitor);
        monitor = next;
    }

    decltype(&gtk_layer_is_supported) isSupported = nullptr;
    decltype(&gtk_layer_get_protocol_version) protocolVersion = nullptr;
    decltype(&gtk_layer_init_for_window) init = nullptr;
    decltype(&gtk_layer_set_namespace) setNamespace = nullptr;
    decltype(&gtk_layer_set_layer) setLayer = nullptr;
    decltype(&gtk_layer_set_monitor) setMonitor = nullptr;
    decltype(&gtk_layer_set_anchor) setAnchor = nullptr;
    decltype(&gtk_layer_set_margin) setMargin = nullptr;
    decltype(&gtk_layer_get_margin) getMargin = nullptr;
    decltype(&gtk_layer_set_exclusive_zone) setExclusiveZone = nullptr;
    decltype(&gtk_layer_set_keyboard_mode) setKeyboardMode = nullptr;

    GdkMonitor* monitor = nullptr;  // held, so it can be told apart once gone
    GdkDisplay* display = nullptr;
    gulong removedHandler = 0;
    gint64 monitorRemovedAt = 0;  // g_get_monotonic_time(), 0: never

    // A move the compositor has not yet been asked to confirm, or has not
    // yet confirmed, and when it last confirmed one (monotonic ms).
    bool pointerFromPress = false;
    GdkFrameClock* clock = nullptr;
    gulong afterPaintHandler = 0;
    bool moveUnsent = false;
    wl_callback* moveAnswer = nullptr;
    gint64 movedAtMs = 0;

private:
    template <typename F>
    F Find(const char* name) const
    {
        return library.Find<F>(name);
    }

    LoadedLibrary library;
};

namespace
{
// The keyboard only while the user works the clock; version 4 of the
// protocol brought that.
const guint kOnDemandKeyboardVersion = 4;
// How long after its output went a close request is the compositor's.
const gint64 kClosedWithOutputUs = 3 * G_USEC_PER_SEC;

// GTK holds a window's drawing back from each size it asks for until the
// window system answers with that size. A layer surface given the size it
// already has gets no answer: GTK would wait for good and never draw. The
// answer is given here, after each layout, with the size the surface has;
// where GTK was not waiting, it changes nothing.
gboolean AnswerSize(gpointer data)
{
    GtkWidget* widget = GTK_WIDGET(data);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (gdkWindow && gtk_widget_get_mapped(widget))
    {
        GdkEvent* event = gdk_event_new(GDK_CONFIGURE);
        event->configure.window = GDK_WINDOW(g_object_ref(gdkWindow));
        event->configure.send_event = TRUE;
        event->configure.width = gdk_window_get_width(gdkWindow);
        event->configure.height = gdk_window_get_height(gdkWindow);
        gdk_event_put(event);
        gdk_event_free(event);
    }
    g_object_set_data(G_OBJECT(widget), "glimclock-size-answer", nullptr);
    return G_SOURCE_REMOVE;
}

void OnLayout(GdkFrameClock*, gpointer data)
{
    if (g_object_get_data(G_OBJECT(data), "glimclock-size-answer"))
        return;
    g_object_set_data(G_OBJECT(data), "glimclock-size-answer", data);
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, AnswerSize, g_object_ref(data), g_object_unref);
}

void OnMoveAnswered(void* data, wl_callback* callback, uint32_t)
{
    auto* library = static_cast<LayerSurface::Library*>(data);
    wl_callback_destroy(callback);
    library->moveAnswer = nullptr;
    library->movedAtMs = g_get_monotonic_time() / 1000;
}

const wl_callback_listener kMoveAnswer = {OnMoveAnswered};

// New margins go out with the surface's next commit, in its frame's paint;
// the compositor answers this request once it has taken them in.
void OnAfterPaint(GdkFrameClock*, gpointer data)
{
    auto* library = static_cast<LayerSurface::Library*>(data);
    if (!library->moveUnsent || library->moveAnswer)
        return;
    library->moveUnsent = false;
    library->moveAnswer = wl_display_sync(gdk_wayland_display_get_wl_display(library->display));
    wl_callback_add_listener(library->moveAnswer, &kMoveAnswer, library);
}

// The frame clock comes with the window's GDK window.
void OnRealize(GtkWidget* widget, gpointer data)
{
    auto* library = static_cast<LayerSurface::Library*>(data);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    if (!clock || library->clock)
        return;
    g_signal_connect_object(clock, "layout", G_CALLBACK(OnLayout), widget, G_CONNECT_AFTER);
    library->clock = clock;
    library->afterPaintHandler =
        g_signal_connect_after(clock, "after-paint", G_CALLBACK(OnAfterPaint), library);
}

void OnMonitorRemoved(GdkDisplay*, GdkMonitor* monitor, gpointer data)
{
    auto* library = static_cast<LayerSurface::Library*>(data);
    if (monitor == library->monitor)
        library->monitorRemovedAt = g_get_monotonic_time();
}

GtkWindow* NativeWindow(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

bool Present(GdkDisplay* display, GdkMonitor* monitor)
{
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        if (gdk_display_get_monitor(display, i) == monitor)
            return true;
    return false;
}
}  // namespace

std::unique_ptr<LayerSurface> LayerSurface::Make(wxTopLevelWindow* window)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    if (!gtkWindow || gtk_widget_get_realized(GTK_WIDGET(gtkWindow)) ||
        !GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(GTK_WIDGET(gtkWindow))))
        return nullptr;
    auto library = std::make_unique<Library>();
    if (!library->IsOk() || !library->isSupported())
        return nullptr;
    library->init(gtkWindow);
    library->display = gtk_widget_get_display(GTK_WIDGET(gtkWindow));
    // sway tells its clients where to reach it; its pointer grab keeps the
    // surface's place at the press.
    library->pointerFromPress = g_getenv("SWAYSOCK") != nullptr;
    library->removedHandler = g_signal_connect(library->display, "monitor-removed",
                                               G_CALLBACK(OnMonitorRemoved), library.get());
    // The name compositors and their rules know the surface by.
    library->setNamespace(gtkWindow, "glimclock");
    library->setAnchor(gtkWindow, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
    library->setAnchor(gtkWindow, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
    // Margins from the output's own corner, whatever panels reserve.
    library->setExclusiveZone(gtkWindow, -1);
    if (library->protocolVersion() >= kOnDemandKeyboardVersion)
        library->setKeyboardMode(gtkWindow, GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND);
    library->setLayer(gtkWindow, GTK_LAYER_SHELL_LAYER_TOP);
    // The program draws its own border; a title bar drawn by the toolkit
    // would be a window's, not a clock's.
    gtk_window_set_decorated(gtkWindow, FALSE);
    g_signal_connect(gtkWindow, "realize", G_CALLBACK(OnRealize), library.get());
    return std::unique_ptr<LayerSurface>(new LayerSurface(window, std::move(library)));
}

LayerSurface::LayerSurface(wxTopLevelWindow* window, std::unique_ptr<Library> library)
    : m_window(window), m_library(std::move(library))
{
}

LayerSurface::~LayerSurface() = default;

void LayerSurface::SetLayer(Layer layer)
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    if (!gtkWindow || (m_layer == layer && m_layerSet))
        return;
    m_layer = layer;
    m_layerSet = true;
    // KWin takes a surface named "desktop" for part of the desktop, which
    // "show desktop" leaves in sight, as a clock kept below should be.
    // Another name remakes the surface, so it changes only with the layer.
    m_library->setNamespace(gtkWindow, layer == BELOW_WINDOWS ? "desktop" : "glimclock");
    m_library->setLayer(gtkWindow, layer == ABOVE_WINDOWS ? GTK_LAYER_SHELL_LAYER_TOP
                                                          : GTK_LAYER_SHELL_LAYER_BOTTOM);
}

void LayerSurface::Place(const wxPoint& topLeft)
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    if (!gtkWindow)
        return;
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(gtkWindow));
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, topLeft.x, topLeft.y);
    if (!monitor)
        return;
    m_place = topLeft;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // Margins first: a new output makes the surface anew, with them.
    m_library->setMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_LEFT, topLeft.x - area.x);
    m_library->setMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_TOP, topLeft.y - area.y);
    if (monitor != m_library->monitor)
    {
        m_library->Hold(monitor);
        m_library->setMonitor(gtkWindow, monitor);
    }
}

void LayerSurface::Resize(const wxSize& size)
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    if (!gtkWindow)
        return;
    gtk_window_resize(gtkWindow, size.x, size.y);
    // No compositor answers a layer surface's own wish for a size: the GDK
    // window takes it at once, and tells the toolkit.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(gtkWindow)))
        gdk_window_resize(gdkWindow, size.x, size.y);
}

wxRect LayerSurface::Rect() const
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    wxPoint place = m_place;
    if (gtkWindow && m_library->monitor && !OutputGone())
    {
        GdkRectangle area;
        gdk_monitor_get_geometry(m_library->monitor, &area);
        place = wxPoint(area.x + m_library->getMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_LEFT),
                        area.y + m_library->getMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_TOP));
    }
    int width = 0, height = 0;
    if (gtkWindow)
        gtk_window_get_size(gtkWindow, &width, &height);
    return wxRect(place, wxSize(width, height));
}

void LayerSurface::MoveBy(const wxPoint& delta)
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    if (!gtkWindow || (delta.x == 0 && delta.y == 0))
        return;
    // On the output it is on, until the drag ends.
    m_place += delta;
    m_library->setMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_LEFT,
                         m_library->getMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_LEFT) + delta.x);
    m_library->setMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_TOP,
                         m_library->getMargin(gtkWindow, GTK_LAYER_SHELL_EDGE_TOP) + delta.y);
    m_library->moveUnsent = true;
}

bool LayerSurface::PointerFromPress() const
{
    return m_library->pointerFromPress;
}

bool LayerSurface::Settled(long eventTime) const
{
    if (m_library->pointerFromPress)
        return true;
    if (m_library->moveUnsent || m_library->moveAnswer)
        return false;
    // Compositors stamp input with the monotonic clock, in ms, wrapping at
    // 32 bits. A stamp far from it is on some other clock: the answer alone
    // has to do then.
    const gint64 now = g_get_monotonic_time() / 1000;
    const uint32_t sinceMove = static_cast<uint32_t>(eventTime) - static_cast<uint32_t>(m_library->movedAtMs);
    const uint32_t age = static_cast<uint32_t>(now) - static_cast<uint32_t>(eventTime);
    const uint32_t kSameClockMs = 60 * 1000;
    return age > kSameClockMs || (sinceMove > 0 && sinceMove < 0x80000000u);
}

wxPoint LayerSurface::Centred(const wxSize& size) const
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    if (!gtkWindow)
        return m_place;
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(gtkWindow));
    GdkMonitor* monitor = m_library->monitor && !OutputGone()
                              ? m_library->monitor
                              : gdk_display_get_monitor_at_point(display, m_place.x, m_place.y);
    if (!monitor)
        return m_place;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    return wxPoint(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
}

bool LayerSurface::OutputGone() const
{
    GtkWindow* gtkWindow = NativeWindow(m_window);
    return gtkWindow && m_library->monitor &&
           !Present(gtk_widget_get_display(GTK_WIDGET(gtkWindow)), m_library->monitor);
}

bool LayerSurface::ClosedWithOutput() const
{
    return m_library->monitorRemovedAt != 0 &&
           g_get_monotonic_time() - m_library->monitorRemovedAt < kClosedWithOutputUs;
}

void LayerSurface::Rehome(const wxPoint& topLeft)
{
    // The compositor has taken the surface away; a new one comes with the
    // next showing.
    m_window->Hide();
    m_library->Hold(nullptr);
    Place(topLeft);
    m_window->Show();
}
