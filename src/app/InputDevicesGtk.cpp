/*
 * Asks GDK for the default seat; no display counts as none.
 */
#include "app/InputDevices.h"

#include <gdk/gdk.h>

namespace InputDevices
{
bool Present()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && gdk_display_get_default_seat(display);
}
}  // namespace InputDevices
