#pragma once

#include "app/logic/DisplayBackend.h"

// The Wayland compositor's offers, asked for before the toolkit starts so
// that the toolkit's backend can be chosen from them.
class WaylandCompositor
{
public:
    // Connects to the compositor WAYLAND_DISPLAY names (or the default one),
    // reads its globals and disconnects. Nothing reached: all false.
    static DisplayBackend::Offers Ask();
};
