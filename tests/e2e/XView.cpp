/*
 * Lists the viewable windows of a process by walking the X window tree, and reads their titles,
 * positions and properties, all over one display connection that lives as long as the object.
 * Windows starts Visit at each child of the root window, Visit filters and recurses, and Find
 * searches the resulting list by title. Comparing VanishedWindowErrors before and after a stretch
 * of requests tells whether a window went meanwhile.
 */
#include "XView.h"

#include "Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace e2e
{
// The connection is null when no display can be opened. The public methods then give zero or empty
// results, but Children, Cardinals, Has and Tooltip use it unchecked, so their callers must test
// it first.
XView::XView() : m_display(XOpenDisplay(nullptr))
{
    // Xlib's default error handler ends the process, and a request for a window that has just
    // closed raises such an error.
    TolerateVanishedWindows();
}

XView::~XView()
{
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

std::vector<unsigned long> XView::Windows(pid_t pid)
{
    std::vector<unsigned long> out;
    if (!m_display)
        return out;
    // A window that went during the walk may have been replaced by another
    // (the window manager reframing a client): then the walk is made again.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        // A count of 3 before the walk and 4 after it means another attempt; after five disturbed
        // walks the last list is returned as it stands.
        const unsigned long vanished = VanishedWindowErrors();
        out.clear();
        for (unsigned long top : Children(DefaultRootWindow(m_display)))
            Visit(top, pid, out);
        if (VanishedWindowErrors() == vanished)
            break;
    }
    return out;
}

// Recurses even when the window itself does not match, since a client may sit inside a window
// manager's frame.
void XView::Visit(unsigned long w, pid_t pid, std::vector<unsigned long>& out)
{
    XWindowAttributes a;
    // Nothing inside a window that is not viewable is viewable either.
    if (!XGetWindowAttributes(m_display, w, &a) || a.map_state != IsViewable)
        return;
    // The owner first: it rules out the window manager's frames in one request.
    const unsigned long vanished = VanishedWindowErrors();
    const std::vector<long> owner = Cardinals(w, "_NET_WM_PID");
    // The error count is compared last so that it covers Has and Tooltip too: both read false for
    // a vanished window, which would otherwise be listed.
    if (owner.size() == 1 && owner[0] == pid && !Has(w, "_XEMBED_INFO") && !Tooltip(w) &&
        VanishedWindowErrors() == vanished)
        out.push_back(w);
    for (unsigned long child : Children(w))
        Visit(child, pid, out);
}

unsigned long XView::Find(pid_t pid, const std::string& title)
{
    for (unsigned long w : Windows(pid))
        if (Title(w) == title)
            return w;
    return 0;
}

XView::Placement XView::Place(unsigned long window)
{
    Placement p;
    XWindowAttributes a;
    Window child;
    // Attributes give a position relative to the parent, often the frame, so the client's origin
    // is translated to root coordinates.
    if (!m_display || !XGetWindowAttributes(m_display, window, &a) ||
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
        out.assign(children, children + n);
    if (children)
        XFree(children);
    return out;
}

std::vector<long> XView::Cardinals(unsigned long w, const char* property)
{
    std::vector<long> out;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // Reads at most 16 values. Xlib hands over format 32 data as C longs, even where these are 64
    // bits wide.
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, property, False), 0, 16, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data)
        XFree(data);
    return out;
}

bool XView::Has(unsigned long w, const char* property)
{
    Atom type = 0;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // A length of zero fetches no value, only the type, which is 0 when the property is absent.
    const bool read = XGetWindowProperty(m_display, w, XInternAtom(m_display, property, False), 0,
                                         0, False, AnyPropertyType, &type, &format, &count, &after,
                                         &data) == Success;
    if (data)
        XFree(data);
    return read && type != 0;
}

bool XView::Tooltip(unsigned long w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom tooltip = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    bool is = false;
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), 0,
                           16, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        for (unsigned long i = 0; i < count; ++i)
            is = is || reinterpret_cast<Atom*>(data)[i] == tooltip;
    if (data)
        XFree(data);
    return is;
}

// A title outside Latin-1 is only in _NET_WM_NAME as UTF-8.
std::string XView::Title(unsigned long w)
{
    std::string title;
    if (!m_display)
        return title;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 1024 allows 4096 bytes of title. A missing property
    // leaves data null and falls through to WM_NAME.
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
        title = name;
    if (name)
        XFree(name);
    return title;
}
}  // namespace e2e
