/*
 * Opens a short-lived connection of its own, lets the registry listener mark in one Offers object
 * the globals it recognises by interface name, and closes the connection before returning them.
 */
#include "app/WaylandCompositor.h"

#include <wayland-client.h>

#include <cstring>

namespace
{
void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    auto* offers = static_cast<DisplayBackend::Offers*>(data);
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
        offers->layerShell = true;
    // Every KWin offers Plasma's shell; no wlroots compositor does.
    else if (std::strcmp(interface, "org_kde_plasma_shell") == 0)
        offers->kwin = true;
}

// Left empty but still needed: libwayland aborts on an event whose listener entry is null.
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {OnGlobal, OnGlobalRemoved};
}  // namespace

DisplayBackend::Offers WaylandCompositor::Ask()
{
    DisplayBackend::Offers offers;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return offers;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &offers);
    // OnGlobal runs only inside this call, which blocks until the compositor has answered the
    // registry request; -1 means the connection failed.
    offers.reached = wl_display_roundtrip(display) >= 0;
    // The proxy belongs to the connection, so it goes first.
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offers;
}
