#pragma once

#include "app/logic/FrameStyleParts.h"
#include "app/logic/MonitorFit.h"
#include "app/logic/WindowEdge.h"
#include "common/logic/ClockSettings.h"

#include <wx/gdicmn.h>

#include <memory>

class wxTopLevelWindow;

// Where the clock's window is, and how it is framed, moved and sized: a
// window of the window manager, or a layer surface of a Wayland compositor,
// which no window manager frames or places and which follows drags itself.
// Chosen once, when the window is made.
class WindowPlace
{
public:
    virtual ~WindowPlace() = default;

    // What a frame style draws, and who draws it.
    virtual FrameStyleParts Chrome(FrameStyle frameStyle) const = 0;
    virtual void ApplyFrameStyle(FrameStyle frameStyle) = 0;
    // Below the other windows or not (above is the frame's own style), on
    // every workspace or one.
    virtual void ApplyDesktopPlace(bool allWorkspaces, bool keepBelow) = 0;
    // Whether an item that places the window (above, below, every
    // workspace) can be had here; the others always can.
    virtual bool Offers(ClockSettings::Item item) const = 0;

    // The place and outer size, as the preferences keep them.
    virtual wxRect Saved() const = 0;
    // The same as the screen shows it now.
    virtual wxRect Shown() const = 0;
    // The place loaded from the preferences: a left or top of -1 keeps that
    // edge (a layer surface without either is centred), a size of 0 keeps
    // the size; sizes are those of `frameStyle`'s frame.
    virtual void Restore(const MonitorFit::Placement& place, FrameStyle frameStyle) = 0;
    // The client size, asked for even where the toolkit believes the window
    // has it already.
    virtual void SetClientSize(const wxSize& size) = 0;
    virtual void SetOuterSize(const wxSize& size, FrameStyle frameStyle) = 0;
    virtual void MoveTo(const wxPoint& topLeft) = 0;
    virtual void Centre() = 0;

    // Whether the output the window was on has gone; the compositor then
    // takes it away, and asks it to close a moment later.
    virtual bool OutputGone() const = 0;
    virtual bool ClosedWithOutput() const = 0;

    // A press on the face at `point` (the window's coordinates), on `edge`
    // for a resize: the drag that follows moves or sizes the window.
    virtual void BeginDrag(WindowEdge::Edge edge, const wxPoint& point, const wxSize& least) = 0;
    // The pointer moved to `point`, the button `held` or not; false when no
    // drag is followed here (the window manager follows its own).
    virtual bool FollowDrag(const wxPoint& point, long eventTime, bool held) = 0;
    virtual void EndDrag(const wxPoint& point, long eventTime) = 0;
};
