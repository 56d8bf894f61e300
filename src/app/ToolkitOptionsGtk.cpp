#include "app/ToolkitOptions.h"

#include "app/WaylandCompositor.h"
#include "app/logic/DisplayBackend.h"

#include <gdk/gdk.h>

#include <cstdlib>

void ToolkitOptions::Apply(const CommandLine::Outcome& args)
{
    if (args.synchronous)
        setenv("GDK_SYNCHRONIZE", "1", 1);

    // Keeping above or below other windows, restoring the position and
    // changing the frame work through X11, which Wayland desktops offer as
    // XWayland, and as a layer surface where the compositor offers layer
    // shell (see DisplayBackend). Where only Wayland is there, start on it
    // all the same.
    DisplayBackend::Session session;
    session.forceX11 = args.forceX11;
    session.backendNamed = std::getenv("GDK_BACKEND") != nullptr;
    session.xDisplay = std::getenv("DISPLAY") != nullptr;
    session.waylandDisplay = std::getenv("WAYLAND_DISPLAY") != nullptr;
    const DisplayBackend::Offers offers = DisplayBackend::AskCompositor(session)
                                              ? WaylandCompositor::Ask()
                                              : DisplayBackend::Offers();
    gdk_set_allowed_backends(DisplayBackend::Allowed(session, offers));
}
