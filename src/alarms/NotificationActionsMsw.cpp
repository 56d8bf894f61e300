#include "alarms/NotificationActions.h"

// The tray icon's balloons, which is how the program notifies on Windows,
// carry a title and a text but no buttons.
namespace NotificationActions
{
bool Offered()
{
    return false;
}
}  // namespace NotificationActions
