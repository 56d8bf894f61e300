/*
 * Records, on its own X connection and thread, how chosen window properties change over a window's
 * life. The constructor selects creation reports on the root window and then starts the thread,
 * whose loop hands each event to Handle. A new top-level window gets its own event selection, and
 * its map and property events then append snapshots to m_windows. The mutex guards that map,
 * because callers fetch copies from other threads while the loop is still adding to it.
 */
#include "MapWatch.h"

#include "Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace e2e
{
namespace
{
// Windows go away under the watch (the splash, menus): reading them then is
// an error the watch ignores. The handler is the process's: it stays until
// the watch ends.
int Ignore(Display*, XErrorEvent*)
{
    // Xlib ignores this value; returning at all is what counts, since the default handler ends the
    // process.
    return 0;
}

XErrorHandler g_previous = nullptr;
}  // namespace

MapWatch::MapWatch(const std::vector<std::string>& properties)
    : m_display(XOpenDisplay(nullptr)), m_properties(properties)
{
    // Without a display no thread starts and no handler is installed, so the destructor returns
    // early too.
    if (!m_display)
        return;
    g_previous = XSetErrorHandler(Ignore);
    // m_atoms runs parallel to m_properties: the same index gives an atom and its name.
    for (const std::string& p : m_properties)
        m_atoms.push_back(XInternAtom(m_display, p.c_str(), False));
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The server has handled the root selection once this returns, so a window created after the
    // constructor is reported.
    XSync(m_display, False);
    m_thread = std::thread([this] { Run(); });
}

MapWatch::~MapWatch()
{
    if (!m_display)
        return;
    m_stop = true;
    // The thread uses the connection until it ends, so the join must come before the close.
    m_thread.join();
    XCloseDisplay(m_display);
    XSetErrorHandler(g_previous);
}

void MapWatch::Run()
{
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    while (!m_stop)
    {
        // Xlib may already have queued events while waiting for a reply, and those no longer make
        // the socket readable. The queue is therefore emptied before each poll.
        while (XPending(m_display))
        {
            XEvent event;
            XNextEvent(m_display, &event);
            Handle(&event);
        }
        // The timeout bounds how long a quiet loop takes to notice m_stop: about 50 ms.
        poll(&fd, 1, 50);
    }
}

void MapWatch::Handle(void* e)
{
    const XEvent& event = *static_cast<XEvent*>(e);
    switch (event.type)
    {
        case CreateNotify:
            if (event.xcreatewindow.parent == DefaultRootWindow(m_display) &&
                !event.xcreatewindow.override_redirect)
                StartWatching(event.xcreatewindow.window);
            break;
        case MapNotify:
        {
            const Window w = event.xmap.window;
            if (event.xmap.event != w)
                break;  // the root's report of a frame or of an unwatched window
            Snapshot snapshot = Read(w, "map");
            const std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_windows.find(w);
            if (found == m_windows.end())
                break;
            // Nothing clears this on unmap, so later changes are still recorded, and another map
            // adds another "map" snapshot.
            found->second.mapped = true;
            found->second.snapshots.push_back(std::move(snapshot));
            break;
        }
        case PropertyNotify:
        {
            const Window w = event.xproperty.window;
            const auto atom = std::find(m_atoms.begin(), m_atoms.end(), event.xproperty.atom);
            if (atom == m_atoms.end())
                break;
            {
                // Changes before the first map are dropped, as the map's snapshot reads the values
                // then in force. The lock ends before Read, whose server round trips would
                // otherwise hold up FromFirstMap.
                const std::lock_guard<std::mutex> lock(m_mutex);
                const auto found = m_windows.find(w);
                if (found == m_windows.end() || !found->second.mapped)
                    break;
            }
            Snapshot snapshot = Read(w, m_properties[atom - m_atoms.begin()]);
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_windows[w].snapshots.push_back(std::move(snapshot));
            break;
        }
        default:
            break;
    }
}

void MapWatch::StartWatching(unsigned long window)
{
    XSelectInput(m_display, window, StructureNotifyMask | PropertyChangeMask);
    // Mapped before the selection took: its first map went by unseen.
    XWindowAttributes attributes;
    // Asking after selecting leaves no gap: an earlier map shows in map_state, a later one arrives
    // as MapNotify.
    const bool late =
        XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state != IsUnmapped;
    const std::lock_guard<std::mutex> lock(m_mutex);
    Watched& watched = m_windows[window];
    watched.late = late;
}

MapWatch::Snapshot MapWatch::Read(unsigned long window, const std::string& cause)
{
    Snapshot snapshot;
    snapshot.at = NowSeconds();
    snapshot.cause = cause;
    for (size_t i = 0; i < m_atoms.size(); ++i)
    {
        Value value;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so at most 64 numbers or atoms are read. A property the
        // window lacks succeeds with type None.
        if (XGetWindowProperty(m_display, window, m_atoms[i], 0, 64, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            type != None)
        {
            // Data of format 8 or 16 is marked present but not decoded, so Text prints its name
            // with nothing after the equals sign.
            value.present = true;
            if (format == 32 && data)
            {
                const long* longs = reinterpret_cast<const long*>(data);
                if (type == XA_ATOM)
                {
                    for (unsigned long n = 0; n < count; ++n)
                    {
                        char* name = XGetAtomName(m_display, static_cast<Atom>(longs[n]));
                        value.atoms.push_back(name ? name : "?");
                        if (name)
                            XFree(name);
                    }
                }
                else
                {
                    // 32 bits each, whatever the size of long.
                    for (unsigned long n = 0; n < count; ++n)
                        value.numbers.push_back(static_cast<long>(static_cast<uint32_t>(longs[n])));
                }
            }
        }
        if (data)
            XFree(data);
        snapshot.values[m_properties[i]] = std::move(value);
    }
    XWindowAttributes attributes;
    Window child = 0;
    // If the window is already gone, the position and size stay 0 and viewable stays false.
    if (XGetWindowAttributes(m_display, window, &attributes) &&
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &snapshot.x,
                              &snapshot.y, &child))
    {
        snapshot.width = attributes.width;
        snapshot.height = attributes.height;
        snapshot.viewable = attributes.map_state == IsViewable;
    }
    return snapshot;
}

std::vector<MapWatch::Snapshot> MapWatch::FromFirstMap(unsigned long window) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_windows.find(window);
    if (found == m_windows.end() || found->second.late)
        return {};
    return found->second.snapshots;
}

std::string MapWatch::Text(const std::vector<Snapshot>& snapshots)
{
    std::ostringstream out;
    const double start = snapshots.empty() ? 0 : snapshots.front().at;
    for (const Snapshot& s : snapshots)
    {
        // Times count from the first snapshot, cut to whole milliseconds: 100.25 after a start of
        // 100.0 gives +250 ms.
        out << "  +" << static_cast<long>((s.at - start) * 1000) << " ms, " << s.cause << ": "
            << s.x << "," << s.y << " " << s.width << "x" << s.height
            << (s.viewable ? "" : " (not viewable)");
        for (const auto& [name, value] : s.values)
        {
            out << " " << name << "=";
            if (!value.present)
                out << "(none)";
            for (const std::string& a : value.atoms)
                out << a << ",";
            for (long n : value.numbers)
                out << std::hex << "0x" << n << std::dec << ",";
        }
        out << "\n";
    }
    return out.str();
}
}  // namespace e2e
