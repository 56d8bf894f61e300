/*
 * Passes a top-level window's framing, placement and sizing on to the window manager, which also
 * carries a drag through once BeginDrag has handed it over, so FollowDrag reports false and
 * EndDrag has nothing to finish.
 */
#pragma once

#include "app/WindowPlace.h"

// A window the window manager frames, places and drags.
class ManagedWindowPlace : public WindowPlace
{
public:
    explicit ManagedWindowPlace(wxTopLevelWindow* window);

    FrameStyleParts Chrome(FrameStyle frameStyle) const override;
    void ApplyFrameStyle(FrameStyle frameStyle) override;
    void ApplyDesktopPlace(bool allWorkspaces, bool keepBelow) override;
    bool Offers(ClockSettings::Item item) const override;
    wxRect Saved() const override;
    wxRect Shown() const override;
    void Restore(const MonitorFit::Placement& place, FrameStyle frameStyle) override;
    void SetClientSize(const wxSize& size) override;
    void SetOuterSize(const wxSize& size, FrameStyle frameStyle) override;
    void MoveTo(const wxPoint& topLeft) override;
    void Centre() override;
    bool OutputGone() const override;
    bool ClosedWithOutput() const override;
    void BeginDrag(WindowEdge::Edge edge, const wxPoint& point, const wxSize& least) override;
    bool FollowDrag(const wxPoint& point, long eventTime, bool held) override;
    void EndDrag(const wxPoint& point, long eventTime) override;

private:
    // Held without ownership and used without a null check, so it must stay valid while this
    // object is in use.
    wxTopLevelWindow* m_window;
};
