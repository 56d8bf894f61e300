/*
 * Asks the desktop's notification service over the session bus for its capabilities and looks for
 * "actions" among them. The call blocks, for up to two seconds if the service does not reply, and
 * any failure counts as no buttons.
 */
#include "alarms/NotificationActions.h"

#include <gio/gio.h>

#include <cstring>

namespace NotificationActions
{
bool Offered()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
    {
        g_clear_error(&error);
        return false;
    }
    // Asked anew at each ring: the service may have been replaced since.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    g_object_unref(bus);
    if (!reply)
    {
        g_clear_error(&error);
        return false;
    }
    bool actions = false;
    GVariantIter* caps = nullptr;
    g_variant_get(reply, "(as)", &caps);
    const gchar* cap = nullptr;
    // "&s" only lends a pointer into the reply, so the reply must not be released before the loop
    // is done.
    while (g_variant_iter_loop(caps, "&s", &cap))
        actions = actions || std::strcmp(cap, "actions") == 0;
    g_variant_iter_free(caps);
    g_variant_unref(reply);
    return actions;
}
}  // namespace NotificationActions
