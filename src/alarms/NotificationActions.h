#pragma once

// Whether the session's notification service shows buttons on its
// notifications (its capability "actions"). False without a service.
namespace NotificationActions
{
bool Offered();
}
