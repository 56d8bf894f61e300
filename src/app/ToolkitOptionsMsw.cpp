#include "app/ToolkitOptions.h"

// wxMSW has one backend and no start-up options: --sync and the display
// backends are X11's and Wayland's.
void ToolkitOptions::Apply(const CommandLine::Outcome&)
{
}
