#include "app/SeeThrough.h"

#include <wx/toplevel.h>

#include <string>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

struct SeeThrough::Watch
{
    SeeThrough* seeThrough;
    GtkWidget* widget;
    unsigned long shapedFrame;  // the frame shaped here, if any
};

namespace
{
using Watch = SeeThrough::Watch;

GtkWidget* Widget(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? widget : nullptr;
}

// The window manager's frame round an X11 window: the child of the root
// that holds it. None where the window is not framed (or not on X11).
Window FrameOf(GtkWidget* widget)
{
    GdkWindow* surface = gtk_widget_get_window(widget);
    if (!surface || !GDK_IS_X11_WINDOW(surface))
        return None;
    Display* display = GDK_WINDOW_XDISPLAY(surface);
    const Window client = GDK_WINDOW_XID(surface);
    Window window = client;
    for (;;)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            return window == client ? None : window;
        window = parent;
    }
}

// The frame's own parts, around the window. Their number.
int FrameParts(Display* display, Window frame, Window client, XRectangle (&parts)[4])
{
    Window root = None, child = None;
    int x = 0, y = 0, cx = 0, cy = 0;
    unsigned int fw = 0, fh = 0, cw = 0, ch = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, frame, &root, &x, &y, &fw, &fh, &border, &depth) ||
        !XGetGeometry(display, client, &root, &x, &y, &cw, &ch, &border, &depth) ||
        !XTranslateCoordinates(display, client, frame, 0, 0, &cx, &cy, &child))
        return 0;
    const int w = static_cast<int>(fw), h = static_cast<int>(fh);
    const int right = cx + static_cast<int>(cw), bottom = cy + static_cast<int>(ch);
    int count = 0;
    const auto add = [&](int left, int top, int width, int height) {
        if (width > 0 && height > 0)
            parts[count++] = {static_cast<short>(left), static_cast<short>(top),
                              static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
    };
    // In bands from the top, left to right within each, as the server
    // gives them back.
    add(0, 0, w, cy);
    add(0, cy, cx, static_cast<int>(ch));
    add(right, cy, w - right, static_cast<int>(ch));
    add(0, bottom, w, h - bottom);
    return count;
}

bool SameShape(Display* display, Window frame, const XRectangle* parts, int count)
{
    int shown = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display, frame, ShapeInput, &shown, &ordering);
    bool same = rects && shown == count;
    for (int i = 0; same && i < count; ++i)
        same = rects[i].x == parts[i].x && rects[i].y == parts[i].y &&
               rects[i].width == parts[i].width && rects[i].height == parts[i].height;
    if (rects)
        XFree(rects);
    return same;
}

// Whether the frame takes the clicks in the middle of the window, which
// its input shape would leave to the window.
bool FrameCatches(Display* display, Window frame, Window client)
{
    Window root = None, child = None;
    int x = 0, y = 0, cx = 0, cy = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, client, &root, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, client, frame, static_cast<int>(width) / 2,
                               static_cast<int>(height) / 2, &cx, &cy, &child))
        return false;
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display, frame, ShapeInput, &count, &ordering);
    bool catches = false;
    for (int i = 0; i < count && !catches; ++i)
        catches = cx >= rects[i].x && cx < rects[i].x + rects[i].width && cy >= rects[i].y &&
                  cy < rects[i].y + rects[i].height;
    if (rects)
        XFree(rects);
    return catches;
}

// Window managers that carry the window's input shape over to their frame
// themselves (openbox its title bar too). Shaping their frame as well makes
// them restyle the window endlessly (openbox).
bool ShapesItsFrame(GdkWindow* surface)
{
    const std::string name =
        gdk_x11_screen_get_window_manager_name(gdk_window_get_screen(surface));
    for (const char* known : {"Openbox", "KWin", "Xfwm4"})
        if (name == known)
            return true;
    return false;
}

// Not every window manager carries the window's input shape over to its
// frame: where it does not, the frame beneath the window takes the clicks
// meant for the desktop. That frame then takes clicks on its own parts only
// (title bar, borders), so the clock can still be moved by them; and should
// the window manager shape it anew, it is shaped again. Frames the window
// manager shapes itself are left to it.
void ShapeFrame(Watch& watch, bool clickThrough)
{
    const Window frame = FrameOf(watch.widget);
    if (frame == None)
        return;
    GdkWindow* surface = gtk_widget_get_window(watch.widget);
    Display* display = GDK_WINDOW_XDISPLAY(surface);
    const Window client = GDK_WINDOW_XID(surface);
    int event = 0, error = 0;
    if (!XShapeQueryExtension(display, &event, &error))
        return;
    gdk_x11_display_error_trap_push(gdk_window_get_display(surface));
    if (!clickThrough)
    {
        if (watch.shapedFrame == frame)
        {
            XShapeSelectInput(display, frame, 0);
            XShapeCombineMask(display, frame, ShapeInput, 0, 0, None, ShapeSet);
        }
        watch.shapedFrame = None;
    }
    else if (watch.shapedFrame != frame && ShapesItsFrame(surface))
    {
        // Such a window manager may miss the window's shape when it was set
        // before it took the window on (openbox, now and then): the same
        // shape set again tells it.
        if (FrameCatches(display, frame, client))
            XShapeCombineRectangles(display, client, ShapeInput, 0, 0, nullptr, 0, ShapeSet,
                                    Unsorted);
    }
    else if (watch.shapedFrame == frame || FrameCatches(display, frame, client))
    {
        XRectangle parts[4];
        const int count = FrameParts(display, frame, client, parts);
        if (!SameShape(display, frame, parts, count))
            XShapeCombineRectangles(display, frame, ShapeInput, 0, 0, parts, count, ShapeSet,
                                    YXBanded);
        if (watch.shapedFrame != frame)
            XShapeSelectInput(display, frame, ShapeNotifyMask);
        watch.shapedFrame = frame;
    }
    gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(surface));
}

// The frame changes size with the window, and comes and goes with its map.
gboolean OnFrameChange(GtkWidget*, GdkEvent*, gpointer data)
{
    Watch& watch = *static_cast<Watch*>(data);
    if (watch.seeThrough->ClickThrough())
        ShapeFrame(watch, true);
    return FALSE;
}

GdkFilterReturn OnXEvent(GdkXEvent* native, GdkEvent*, gpointer data)
{
    const XEvent* event = static_cast<const XEvent*>(native);
    Watch& watch = *static_cast<Watch*>(data);
    int shapeEvent = 0, shapeError = 0;
    if (watch.shapedFrame != None && watch.seeThrough->ClickThrough() &&
        XShapeQueryExtension(event->xany.display, &shapeEvent, &shapeError) &&
        event->type == shapeEvent + ShapeNotify &&
        reinterpret_cast<const XShapeEvent*>(event)->kind == ShapeInput &&
        reinterpret_cast<const XShapeEvent*>(event)->window == watch.shapedFrame)
        ShapeFrame(watch, true);
    return GDK_FILTER_CONTINUE;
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
    {
        m_composedSignal = g_signal_connect(gtk_widget_get_screen(widget), "composited-changed",
                                            G_CALLBACK(OnComposedChanged), &m_onBlendingChanged);
        if (GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget)))
        {
            m_watch = std::make_unique<Watch>(Watch{this, widget, None});
            m_configureSignal = g_signal_connect_after(widget, "configure-event",
                                                       G_CALLBACK(OnFrameChange), m_watch.get());
            m_mapSignal = g_signal_connect_after(widget, "map-event", G_CALLBACK(OnFrameChange),
                                                 m_watch.get());
            gdk_window_add_filter(nullptr, OnXEvent, m_watch.get());
        }
    }
}

SeeThrough::~SeeThrough()
{
    GtkWidget* widget = Widget(m_window);
    if (m_composedSignal && widget)
        g_signal_handler_disconnect(gtk_widget_get_screen(widget), m_composedSignal);
    if (m_watch)
        gdk_window_remove_filter(nullptr, OnXEvent, m_watch.get());
    for (const unsigned long signal : {m_configureSignal, m_mapSignal})
        if (signal && widget)
            g_signal_handler_disconnect(widget, signal);
}

bool SeeThrough::ClickThrough() const
{
    return m_clickThrough.value_or(false);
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
    if (m_watch)
        ShapeFrame(*m_watch, on);
}

void SeeThrough::SetOpacity(int percent)
{
    GtkWidget* widget = Widget(m_window);
    if (!widget || !gtk_widget_get_realized(widget) || m_opacity == percent)
        return;
    // On X11 the window's opacity property, which a compositor that starts
    // later takes up too; on Wayland the toolkit paints the window with it.
    // The toolkit sets it only on a realized window, and asked before, never
    // again for the same value.
    gtk_widget_set_opacity(widget, percent / 100.0);
    m_opacity = percent;
}

bool SeeThrough::Blends() const
{
    GtkWidget* widget = Widget(m_window);
    if (!widget)
        return false;
    // A Wayland compositor always blends: the toolkit paints the window with
    // its opacity and leaves out its opaque region.
    if (!GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget)))
        return true;
    return gdk_screen_is_composited(gtk_widget_get_screen(widget));
}
