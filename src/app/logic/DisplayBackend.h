#pragma once

// Which of GDK's backends the clock asks for, decided before the toolkit
// opens a display. X11 (XWayland on a Wayland desktop) keeps the saved
// place, the layers and the window manager's frames wherever the window
// manager honours them. A Wayland compositor that offers layer shell gets a
// layer surface instead where XWayland would lose those: wlroots
// compositors (sway, Hyprland, labwc, river) float an XWayland clock centred
// above every window whatever it asks. KWin honours the X11 hints and frames
// them, so it keeps XWayland while it runs one; GNOME's mutter offers no
// layer shell and keeps XWayland too.
namespace DisplayBackend
{
struct Session
{
    bool forceX11 = false;       // the user asked for X11 (--x11)
    bool backendNamed = false;   // GDK_BACKEND is set: GDK obeys it
    bool xDisplay = false;       // DISPLAY is set: X11 (or XWayland) is there
    bool waylandDisplay = false; // WAYLAND_DISPLAY is set
};

// What the compositor offers, from its Wayland registry.
struct Offers
{
    bool reached = false;     // a compositor answered
    bool layerShell = false;  // zwlr_layer_shell_v1
    bool kwin = false;        // KWin's own Plasma globals
};

// Whether the compositor's globals are worth asking for: only where the
// answer could change the backend.
bool AskCompositor(const Session& session);

// The list for gdk_set_allowed_backends.
const char* Allowed(const Session& session, const Offers& offers);
}  // namespace DisplayBackend
