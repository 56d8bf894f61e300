/*
 * Maps a coloured window over an X connection of its own and reads the button presses on it back
 * from that connection's event queue. Presses drains the queue into m_presses, which only grows;
 * WaitForPresses polls it, as Shown polls the window's map state. Without a display, painting does
 * nothing, Shown is false and the press list stays empty.
 */
#include "ClickRecorder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e
{
ClickRecorder::ClickRecorder(const Geometry& place, uint32_t rgb, Kind kind)
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = rgb;  // a 24-bit TrueColor screen
    attributes.event_mask = ButtonPressMask;
    m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), place.x, place.y,
                             place.width, place.height, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (kind == DESKTOP)
    {
        // Set before the window is mapped, since window managers read the type when they first
        // manage it.
        const Atom type = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
        const Atom desktop = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        XChangeProperty(m_display, m_window, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&desktop), 1);
    }
    else
    {
        // Kept below the other windows, without a frame of the window manager's.
        const Atom state = XInternAtom(m_display, "_NET_WM_STATE", False);
        const Atom below = XInternAtom(m_display, "_NET_WM_STATE_BELOW", False);
        XChangeProperty(m_display, m_window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&below), 1);
        const Atom motif = XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
        // Xlib takes format 32 data as an array of long, even where long has 64 bits. The leading
        // 2 marks the third field, decorations, as given, and its 0 asks for none.
        const long noDecorations[5] = {2, 0, 0, 0, 0};
        XChangeProperty(m_display, m_window, motif, motif, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(noDecorations), 5);
    }
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.x;
    hints.y = place.y;
    hints.width = place.width;
    hints.height = place.height;
    XSetWMNormalHints(m_display, m_window, &hints);
    XStoreName(m_display, m_window, "beneath");
    XMapWindow(m_display, m_window);
    // Waits for the server only; the window manager may map the window later, hence Shown.
    XSync(m_display, False);
}

ClickRecorder::~ClickRecorder()
{
    if (!m_display)
        return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool ClickRecorder::Shown(int timeoutMs)
{
    return m_display && WaitFor(
                            [&] {
                                XWindowAttributes attributes;
                                // IsViewable needs every ancestor mapped too, so a frame not yet
                                // mapped counts as not shown.
                                return XGetWindowAttributes(m_display, m_window, &attributes) &&
                                       attributes.map_state == IsViewable;
                            },
                            timeoutMs);
}

void ClickRecorder::Paint(uint32_t rgb)
{
    if (!m_display)
        return;
    // A new background alone repaints nothing; the clear draws it.
    XSetWindowBackground(m_display, m_window, rgb);
    XClearWindow(m_display, m_window);
    XSync(m_display, False);
}

const std::vector<ClickRecorder::Press>& ClickRecorder::Presses()
{
    if (!m_display)
        return m_presses;
    // The round trip brings in events the server has already sent, and False keeps them queued.
    XSync(m_display, False);
    while (XPending(m_display))
    {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == ButtonPress)
            m_presses.push_back({static_cast<int>(event.xbutton.button), event.xbutton.x_root,
                                 event.xbutton.y_root});
    }
    return m_presses;
}

bool ClickRecorder::WaitForPresses(size_t count, int timeoutMs)
{
    // The count includes earlier presses: with 3 recorded, waiting for 4 needs one more.
    return WaitFor([&] { return Presses().size() >= count; }, timeoutMs);
}
}  // namespace e2e
