#include "app/WaylandCompositor.h"

// There is no Wayland compositor on Windows to ask.
DisplayBackend::Offers WaylandCompositor::Ask()
{
    return DisplayBackend::Offers();
}
