#include "app/WindowManager.h"

#include "app/logic/FrameStyleParts.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <utility>

namespace
{
// The size the window manager's frame added the last time the window had one.
const char* const kFrameWidthKey = "glimclock-frame-width";
const char* const kFrameHeightKey = "glimclock-frame-height";

GtkWindow* NativeWindow(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

// Xlib and GDK's X11 calls on any other display crash: each is taken only
// where this holds.
bool OnX11(GtkWindow* gtkWindow)
{
    return gtkWindow && GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(gtkWindow)));
}

GdkWindowEdge ToGdk(WindowEdge::Edge edge)
{
    switch (edge)
    {
        case WindowEdge::NORTH_WEST: return GDK_WINDOW_EDGE_NORTH_WEST;
        case WindowEdge::NORTH: return GDK_WINDOW_EDGE_NORTH;
        case WindowEdge::NORTH_EAST: return GDK_WINDOW_EDGE_NORTH_EAST;
        case WindowEdge::WEST: return GDK_WINDOW_EDGE_WEST;
        case WindowEdge::EAST: return GDK_WINDOW_EDGE_EAST;
        case WindowEdge::SOUTH_WEST: return GDK_WINDOW_EDGE_SOUTH_WEST;
        case WindowEdge::SOUTH: return GDK_WINDOW_EDGE_SOUTH;
        default: return GDK_WINDOW_EDGE_SOUTH_EAST;
    }
}

struct PendingMove
{
    int x, y;
};

gboolean OnFirstMap(GtkWidget* widget, GdkEvent*, gpointer data)
{
    const PendingMove move = *static_cast<PendingMove*>(data);
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnFirstMap), data);
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    gtk_window_move(GTK_WINDOW(widget), move.x != -1 ? move.x : x, move.y != -1 ? move.y : y);
    return FALSE;
}

// A size asked for while the window manager may still be redecorating.
struct PendingSize
{
    wxWeakRef<wxTopLevelWindow> window;
    int width, height;
    gulong handler;
};

// Long enough for a window manager's answer on a loaded machine; short
// enough that a size the user gives the window later is left alone.
const guint kSizeAnswerMs = 1000;

void EndPendingSize(GtkWindow* window, PendingSize* pending)
{
    if (pending->handler)
        g_signal_handler_disconnect(window, pending->handler);
    pending->handler = 0;
}

gboolean OnConfigured(GtkWidget* widget, GdkEventConfigure* event, gpointer data)
{
    auto* pending = static_cast<PendingSize*>(data);
    // A size asked for since, by the program or through the window
    // manager, is not taken back.
    const wxTopLevelWindow* window = pending->window;
    const bool stillWanted =
        window && window->GetClientSize() == wxSize(pending->width, pending->height);
    if (stillWanted && (event->width != pending->width || event->height != pending->height))
        if (GdkWindow* gdkWindow = gtk_widget_get_window(widget))
            gdk_window_resize(gdkWindow, pending->width, pending->height);
    EndPendingSize(GTK_WINDOW(widget), pending);
    return FALSE;
}

gboolean ForgetPendingSize(gpointer data)
{
    auto* both = static_cast<std::pair<GtkWindow*, PendingSize*>*>(data);
    EndPendingSize(both->first, both->second);
    g_object_unref(both->first);
    delete both->second;
    delete both;
    return G_SOURCE_REMOVE;
}

// Hands the window back to the window manager and maps it again, for those
// that read a window's type, or give it a frame, only when they take it on.
void Retake(GdkWindow* gdkWindow)
{
    gdk_window_withdraw(gdkWindow);
    gdk_window_show_unraised(gdkWindow);
}

// mutter, taking the frame off a window it shows, at times goes on showing
// the window at the size it had for a moment in between, stretched, and no
// later size or picture of the window changes that; a window it takes on
// anew it shows as it is.
// Given back the focus once mapped again: at the server's present time,
// later than anything the user did, which a window manager that guards
// against focus stealing accepts.
gboolean OnRetakenWithFocus(GtkWidget* widget, GdkEvent*, gpointer)
{
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnRetakenWithFocus),
                                         nullptr);
    if (GdkWindow* gdkWindow = gtk_widget_get_window(widget))
        gtk_window_present_with_time(GTK_WINDOW(widget), gdk_x11_get_server_time(gdkWindow));
    return FALSE;
}

bool KeepsFramedGeometry(GtkWindow* gtkWindow)
{
    if (!OnX11(gtkWindow))
        return false;
    const char* name = gdk_x11_screen_get_window_manager_name(gtk_window_get_screen(gtkWindow));
    return name && g_strcmp0(name, "Mutter") == 0;
}
}  // namespace

void WindowManager::ApplyFrameStyle(wxTopLevelWindow* window, FrameStyle frameStyle)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    if (!gtkWindow)
        return;
    const FrameStyleParts chrome = FrameStyleParts::For(frameStyle);
    const bool hadFrame = gtk_window_get_decorated(gtkWindow);
    // A frame not yet on the screen has no size to keep.
    if (!chrome.managerFrame && gtk_window_get_decorated(gtkWindow) &&
        gtk_widget_get_mapped(GTK_WIDGET(gtkWindow)))
    {
        // Outer sizes loaded later for the framed style need this frame.
        const wxSize frame = window->GetSize() - window->GetClientSize();
        g_object_set_data(G_OBJECT(gtkWindow), kFrameWidthKey, GINT_TO_POINTER(frame.x + 1));
        g_object_set_data(G_OBJECT(gtkWindow), kFrameHeightKey, GINT_TO_POINTER(frame.y + 1));
    }
    gtk_window_set_decorated(gtkWindow, chrome.managerFrame);
    // Only "all" and "none" mean the same to every window manager.
    const int decor =
        chrome.managerFrame ? GDK_DECOR_BORDER | GDK_DECOR_RESIZEH | GDK_DECOR_TITLE | GDK_DECOR_MENU
                            : 0;
    // Without the resize function the window manager's own ways of resizing
    // (a modifier drag, its window menu) are withdrawn too.
    const int functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE | (chrome.resizable ? GDK_FUNC_RESIZE : 0);
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(gtkWindow));
    if (!gdkWindow)
    {
        // Not shown yet. The toolkit gives the window the hints of its
        // creation style when it shows it, after asking the window manager
        // what frame those will get and sizing the window by the answer:
        // it gives these instead, so the window is taken on, and sized,
        // with the style it is shown with.
        window->m_gdkDecor = decor;
        window->m_gdkFunc = functions;
        return;
    }
    gdk_window_set_decorations(gdkWindow, static_cast<GdkWMDecoration>(decor));
    gdk_window_set_functions(gdkWindow, static_cast<GdkWMFunction>(functions));
    if (hadFrame && !chrome.managerFrame && gtk_widget_get_mapped(GTK_WIDGET(gtkWindow)) &&
        KeepsFramedGeometry(gtkWindow))
    {
        // Taken on anew, the window would lose the keyboard it had.
        if (gtk_window_is_active(gtkWindow))
            g_signal_connect(gtkWindow, "map-event", G_CALLBACK(OnRetakenWithFocus), nullptr);
        Retake(gdkWindow);
    }
}

namespace
{
const char* const kKeepBelowKey = "glimclock-keep-below";
const char* const kAllWorkspacesKey = "glimclock-all-workspaces";
const char* const kWatchKey = "glimclock-desktop-watch";

bool ShowingDesktop()
{
    Display* display = gdk_x11_get_default_xdisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(display, gdk_x11_get_default_root_xwindow(),
                           gdk_x11_get_xatom_by_name("_NET_SHOWING_DESKTOP"), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success;
    const bool showing = read && data && count == 1 && format == 32 && *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return showing;
}

// Whether the window manager has taken the window off the screen, unmapped
// or marked hidden.
bool HiddenByManager(GdkWindow* gdkWindow)
{
    Display* display = gdk_x11_get_default_xdisplay();
    const Window xid = gdk_x11_window_get_xid(gdkWindow);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xid, &attributes) && attributes.map_state != IsViewable)
        return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool hidden = false;
    if (XGetWindowProperty(display, xid, gdk_x11_get_xatom_by_name("_NET_WM_STATE"), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
    {
        const Atom hiddenAtom = gdk_x11_get_xatom_by_name("_NET_WM_STATE_HIDDEN");
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        hidden = std::find(atoms, atoms + count, hiddenAtom) != atoms + count;
    }
    if (data)
        XFree(data);
    return hidden;
}

// Most window managers hide every window but the desktop's own while the
// desktop is shown. One kept below the others that they hide is made part
// of the desktop meanwhile; one they leave on the screen is left as it is.
void FollowShowingDesktop(GtkWindow* gtkWindow)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(gtkWindow));
    if (!OnX11(gtkWindow) || !gdkWindow || !gtk_widget_get_mapped(GTK_WIDGET(gtkWindow)))
        return;
    const bool below = g_object_get_data(G_OBJECT(gtkWindow), kKeepBelowKey) != nullptr;
    const bool desktop = gdk_window_get_type_hint(gdkWindow) == GDK_WINDOW_TYPE_HINT_DESKTOP;
    if (below && ShowingDesktop())
    {
        if (desktop || !HiddenByManager(gdkWindow))
            return;
        gdk_window_set_type_hint(gdkWindow, GDK_WINDOW_TYPE_HINT_DESKTOP);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(gdk_x11_get_default_xdisplay(), gdk_x11_window_get_xid(gdkWindow),
                                 &attributes) &&
            attributes.map_state != IsViewable)
            Retake(gdkWindow);
        return;
    }
    if (!desktop)
        return;
    gdk_window_set_type_hint(gdkWindow, GDK_WINDOW_TYPE_HINT_UTILITY);
    Retake(gdkWindow);
}

GdkFilterReturn OnRootProperty(GdkXEvent* xevent, GdkEvent*, gpointer data)
{
    const XEvent* event = static_cast<XEvent*>(xevent);
    if (event->type == PropertyNotify &&
        event->xproperty.atom == gdk_x11_get_xatom_by_name("_NET_SHOWING_DESKTOP"))
        FollowShowingDesktop(static_cast<GtkWindow*>(data));
    return GDK_FILTER_CONTINUE;
}

// The window manager may hide the window only after it says the desktop
// is shown.
gboolean OnHidden(GtkWidget* widget, GdkEvent*, gpointer)
{
    FollowShowingDesktop(GTK_WINDOW(widget));
    return FALSE;
}

// A window manager that takes the window on anew may have dropped what it
// was asked for before: mutter, given the window back after a frame style
// change, forgets that it stays on top.
gboolean OnMapped(GtkWidget* widget, GdkEvent*, gpointer data)
{
    GtkWindow* gtkWindow = GTK_WINDOW(widget);
    gtk_window_set_keep_above(gtkWindow,
                              static_cast<const wxTopLevelWindow*>(data)->HasFlag(wxSTAY_ON_TOP));
    if (g_object_get_data(G_OBJECT(gtkWindow), kAllWorkspacesKey))
        gtk_window_stick(gtkWindow);
    gtk_window_set_keep_below(gtkWindow,
                              g_object_get_data(G_OBJECT(gtkWindow), kKeepBelowKey) != nullptr);
    gdk_window_set_skip_taskbar_hint(gtk_widget_get_window(widget),
                                     gtk_window_get_skip_taskbar_hint(gtkWindow));
    return FALSE;
}

}  // namespace

void WindowManager::ApplyDesktopPlace(wxTopLevelWindow* window, bool allWorkspaces, bool keepBelow)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    if (!gtkWindow)
        return;
    if (allWorkspaces)
        gtk_window_stick(gtkWindow);
    else
        gtk_window_unstick(gtkWindow);
    gtk_window_set_keep_below(gtkWindow, keepBelow);
    g_object_set_data(G_OBJECT(gtkWindow), kKeepBelowKey, GINT_TO_POINTER(keepBelow));
    g_object_set_data(G_OBJECT(gtkWindow), kAllWorkspacesKey, GINT_TO_POINTER(allWorkspaces));
    // "Show desktop" is watched through the X server's root window.
    if (!OnX11(gtkWindow))
        return;
    if (!g_object_get_data(G_OBJECT(gtkWindow), kWatchKey))
    {
        GdkWindow* root = gdk_get_default_root_window();
        gdk_window_set_events(root, GdkEventMask(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
        gdk_window_add_filter(root, OnRootProperty, gtkWindow);
        // The watch ends with the window.
        g_object_set_data_full(G_OBJECT(gtkWindow), kWatchKey, gtkWindow, [](gpointer window) {
            gdk_window_remove_filter(gdk_get_default_root_window(), OnRootProperty, window);
        });
        // The window goes before its native window, and with it this handler.
        g_signal_connect(gtkWindow, "map-event", G_CALLBACK(OnMapped), window);
        g_signal_connect(gtkWindow, "unmap-event", G_CALLBACK(OnHidden), nullptr);
        g_signal_connect(gtkWindow, "window-state-event", G_CALLBACK(OnHidden), nullptr);
    }
    FollowShowingDesktop(gtkWindow);
}

bool WindowManager::KeepsDesktopPlace(wxTopLevelWindow* window)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    return !gtkWindow || OnX11(gtkWindow);
}

void WindowManager::BeginMove(wxTopLevelWindow* window, const wxPoint& pointer)
{
    if (GtkWindow* gtkWindow = NativeWindow(window))
        gtk_window_begin_move_drag(gtkWindow, 1, pointer.x, pointer.y, gtk_get_current_event_time());
}

void WindowManager::BeginResize(wxTopLevelWindow* window, WindowEdge::Edge edge, const wxPoint& pointer)
{
    if (edge == WindowEdge::NONE)
        return;
    if (GtkWindow* gtkWindow = NativeWindow(window))
        gtk_window_begin_resize_drag(gtkWindow, ToGdk(edge), 1, pointer.x, pointer.y,
                                     gtk_get_current_event_time());
}

void WindowManager::MoveWhenMapped(wxTopLevelWindow* window, int x, int y)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    if (!gtkWindow || (x == -1 && y == -1))
        return;
    g_signal_connect_data(gtkWindow, "map-event", G_CALLBACK(OnFirstMap), new PendingMove{x, y},
                          [](gpointer data, GClosure*) { delete static_cast<PendingMove*>(data); },
                          GConnectFlags(0));
}

void WindowManager::ResizeClient(wxTopLevelWindow* window, int width, int height)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    if (!gtkWindow)
        return;
    gtk_window_resize(gtkWindow, width, height);
    if (!gtk_widget_get_mapped(GTK_WIDGET(gtkWindow)))
        return;
    // The toolkit asks the window manager only for a size that differs from
    // the last one it asked for; a window manager that keeps the outer
    // rectangle while it redecorates then leaves the client short. Gaining a
    // frame, the size is asked for at once: asked only after the answer, a
    // composing window manager can keep showing the window squeezed into the
    // first size. Losing one, asking at once can make some window managers
    // place the window anew. Either way the size is asked for again once, if
    // the window manager's next answer differs.
    if (gtk_window_get_decorated(gtkWindow))
        gdk_window_resize(gtk_widget_get_window(GTK_WIDGET(gtkWindow)), width, height);
    auto* pending = new PendingSize{window, width, height, 0};
    pending->handler = g_signal_connect_data(gtkWindow, "configure-event", G_CALLBACK(OnConfigured),
                                             pending, nullptr, GConnectFlags(0));
    g_object_ref(gtkWindow);
    g_timeout_add_full(G_PRIORITY_DEFAULT, kSizeAnswerMs, ForgetPendingSize,
                       new std::pair<GtkWindow*, PendingSize*>(gtkWindow, pending), nullptr);
}

wxRect WindowManager::OuterRect(wxTopLevelWindow* window)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    GdkWindow* gdkWindow = gtkWindow ? gtk_widget_get_window(GTK_WIDGET(gtkWindow)) : nullptr;
    if (!gdkWindow || gtk_window_get_decorated(gtkWindow))
        return wxRect(window->GetPosition(), window->GetSize());
    int x = 0, y = 0;
    gdk_window_get_origin(gdkWindow, &x, &y);
    return wxRect(x, y, gdk_window_get_width(gdkWindow), gdk_window_get_height(gdkWindow));
}

wxRect WindowManager::ShownRect(wxTopLevelWindow* window)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    GdkWindow* gdkWindow = gtkWindow ? gtk_widget_get_window(GTK_WIDGET(gtkWindow)) : nullptr;
    if (!gdkWindow || !gtk_window_get_decorated(gtkWindow))
        return OuterRect(window);
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

void WindowManager::SetOuterSize(wxTopLevelWindow* window, int width, int height, bool managerFrame)
{
    GtkWindow* gtkWindow = NativeWindow(window);
    if (!managerFrame)
    {
        window->SetClientSize(width, height);
        return;
    }
    if (!gtkWindow || gtk_window_get_decorated(gtkWindow))
    {
        window->SetSize(wxDefaultCoord, wxDefaultCoord, width, height);
        return;
    }
    const int frameWidth = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(gtkWindow), kFrameWidthKey));
    const int frameHeight = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(gtkWindow), kFrameHeightKey));
    window->SetClientSize(width - std::max(0, frameWidth - 1), height - std::max(0, frameHeight - 1));
}
