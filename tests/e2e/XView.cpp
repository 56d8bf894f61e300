#include "XView.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace e2e
{
namespace
{
int Ignore(Display*, XErrorEvent*)
{
    return 0;
}
}  // namespace

XView::XView()
    : m_display(XOpenDisplay(nullptr)), m_previous(reinterpret_cast<void*>(XSetErrorHandler(Ignore)))
{
}

XView::~XView()
{
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
    if (m_display)
        XCloseDisplay(m_display);
}

int XView::ScreenWidth() const
{
    return m_display ? DisplayWidth(m_display, 0) : 0;
}

int XView::ScreenHeight() const
{
    return m_display ? DisplayHeight(m_display, 0) : 0;
}

unsigned long XView::Find(pid_t pid, const std::string& title)
{
    if (!m_display)
        return 0;
    const Window root = DefaultRootWindow(m_display);
    // Window managers put each client into a frame of their own.
    for (unsigned long frame : Children(root))
    {
        if (Matches(frame, pid, title))
            return frame;
        for (unsigned long client : Children(frame))
            if (Matches(client, pid, title))
                return client;
    }
    return 0;
}

XView::Placement XView::Place(unsigned long window)
{
    Placement p;
    XWindowAttributes a;
    Window child;
    if (!XGetWindowAttributes(m_display, window, &a) ||
        !XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &p.x, &p.y,
                               &child))
        return p;
    p.width = a.width;
    p.height = a.height;
    for (long v : Cardinals(window, "_NET_FRAME_EXTENTS"))
        p.extents.push_back(v);
    return p;
}

std::vector<unsigned long> XView::Children(unsigned long w)
{
    std::vector<unsigned long> out;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(m_display, w, &root, &parent, &children, &n) && children)
    {
        out.assign(children, children + n);
        XFree(children);
    }
    return out;
}

std::vector<long> XView::Cardinals(unsigned long w, const char* property)
{
    std::vector<long> out;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, property, False), 0, 16, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data)
    {
        if (format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return out;
}

// A title outside Latin-1 is only in _NET_WM_NAME as UTF-8.
std::string XView::Title(unsigned long w)
{
    std::string title;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(m_display, "UTF8_STRING", False), &type, &format,
                           &count, &after, &data) == Success &&
        data)
    {
        if (format == 8)
            title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(m_display, w, &name) && name)
    {
        title = name;
        XFree(name);
    }
    return title;
}

bool XView::Matches(unsigned long w, pid_t pid, const std::string& title)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_display, w, &a) || a.map_state != IsViewable)
        return false;
    // The owner first: it rules out the window manager's frames in one request.
    const std::vector<long> owner = Cardinals(w, "_NET_WM_PID");
    return owner.size() == 1 && owner[0] == pid && Title(w) == title;
}
}  // namespace e2e
