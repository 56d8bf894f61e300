#include "app/logic/DisplayBackend.h"

namespace DisplayBackend
{
namespace
{
// X11 first; where there is none, Wayland all the same.
const char kX11First[] = "x11,*";
const char kOnlyX11[] = "x11";
const char kWaylandFirst[] = "wayland,x11";
}  // namespace

bool AskCompositor(const Session& session)
{
    if (session.forceX11 || session.backendNamed)
        return false;
    // An X11 session with no Wayland compositor to ask. With neither set,
    // GDK would still try Wayland's default socket, and so does the question.
    return session.waylandDisplay || !session.xDisplay;
}

const char* Allowed(const Session& session, const Offers& offers)
{
    if (session.forceX11)
        return kOnlyX11;
    if (session.backendNamed || !AskCompositor(session) || !offers.reached || !offers.layerShell)
        return kX11First;
    // KWin places, layers and frames XWayland windows as asked; without
    // XWayland, the layer surface is the way left there too.
    if (offers.kwin && session.xDisplay)
        return kX11First;
    return kWaylandFirst;
}
}  // namespace DisplayBackend
