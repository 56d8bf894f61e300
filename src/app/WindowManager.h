#pragma once

#include "common/logic/ClockSettings.h"
#include "app/logic/WindowEdge.h"

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// What the window manager draws around a top-level window, and drags it
// hands over to the window manager. Changing a frame's style flags is not
// enough on every port: this applies the frame style to the real window.
class WindowManager
{
public:
    static void ApplyFrameStyle(wxTopLevelWindow* window, FrameStyle frameStyle);

    // Where the window manager keeps the window: on every workspace or on
    // the current one, and below other windows or not (above is the frame's
    // own style). Asked for again of a window manager that takes over.
    static void ApplyDesktopPlace(wxTopLevelWindow* window, bool allWorkspaces, bool keepBelow);
    // Whether above, below and every workspace can be asked of whatever
    // manages the window here: an X11 window manager can; a Wayland
    // compositor's ordinary windows cannot.
    static bool KeepsDesktopPlace(wxTopLevelWindow* window);

    // Start a move or resize that the window manager tracks until the button
    // is released; pointer is in screen coordinates.
    static void BeginMove(wxTopLevelWindow* window, const wxPoint& pointer);
    static void BeginResize(wxTopLevelWindow* window, WindowEdge::Edge edge, const wxPoint& pointer);

    // Asks the window manager for this client size even where the toolkit
    // believes the window already has it: a size asked for just before (say
    // by loading the preferences) may not have arrived yet, and would
    // otherwise win.
    static void ResizeClient(wxTopLevelWindow* window, int width, int height);

    // The window's place and size with what the window manager draws around
    // it, as the preferences keep them. A window without decorations is its
    // own outer rectangle, whatever stale frame extents a window manager
    // still reports for it.
    static wxRect OuterRect(wxTopLevelWindow* window);
    // The same, as the screen shows it now: asked of the display server,
    // where the toolkit's idea of the frame may lag behind a window manager
    // that framed the window late.
    static wxRect ShownRect(wxTopLevelWindow* window);

    // Gives the window the outer size a frame style shows it at. Without the
    // window manager's frame that is the client size; with it, a window that
    // has no frame yet takes the frame it wore last into account.
    static void SetOuterSize(wxTopLevelWindow* window, int width, int height, bool managerFrame);

    // Moves a window that is not yet shown to (x, y) once it is on the
    // screen, since a window manager may place a new window where it likes
    // whatever position it was given. -1 keeps the placement on that axis.
    static void MoveWhenMapped(wxTopLevelWindow* window, int x, int y);
};
