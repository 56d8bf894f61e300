/*
 * Checks the two steps that choose GDK's backends: AskCompositor tells from the session whether
 * the compositor's offers matter, and Allowed turns session and offers into the list of backends
 * to try. Each row runs both for one kind of desktop.
 */
#include "app/logic/DisplayBackend.h"

#include <gtest/gtest.h>

#include <string>

TEST(DisplayBackend, LayerSurfaceWhereXWaylandCannotKeepThePlace)
{
    using DisplayBackend::Offers;
    using DisplayBackend::Session;
    // This and the next differ only in the last flag. With an X display present it tips the list
    // from "wayland,x11" to "x11,*"; without one, both give "wayland,x11".
    const Offers wlroots{true, true, false};
    const Offers kwin{true, true, true};
    const Offers mutter{true, false, false};
    const Offers nobody{};
    const struct
    {
        const char* what;
        Session session;  // forceX11, backendNamed, xDisplay, waylandDisplay
        Offers offers;
        bool asked;
        // In GDK's list the order is the preference and * stands for the remaining backends, so of
        // these lists only a bare "x11" rules out Wayland.
        std::string allowed;
    } cases[] = {
        {"X11 desktop", {false, false, true, false}, nobody, false, "x11,*"},
        {"sway with XWayland", {false, false, true, true}, wlroots, true, "wayland,x11"},
        {"sway without XWayland", {false, false, false, true}, wlroots, true, "wayland,x11"},
        {"KWin with XWayland", {false, false, true, true}, kwin, true, "x11,*"},
        {"KWin without XWayland", {false, false, false, true}, kwin, true, "wayland,x11"},
        {"GNOME", {false, false, true, true}, mutter, true, "x11,*"},
        {"a compositor that does not answer", {false, false, true, true}, nobody, true, "x11,*"},
        {"nothing named: the default socket", {false, false, false, false}, wlroots, true,
         "wayland,x11"},
        {"--x11 on sway", {true, false, true, true}, wlroots, false, "x11"},
        {"GDK_BACKEND on sway", {false, true, true, true}, wlroots, false, "x11,*"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.asked, DisplayBackend::AskCompositor(c.session));
        // What is offered counts only where it was asked for.
        EXPECT_EQ(c.allowed, DisplayBackend::Allowed(c.session, c.asked ? c.offers : Offers()));
    }
}
