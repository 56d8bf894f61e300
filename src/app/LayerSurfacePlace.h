#pragma once

#include "app/WindowPlace.h"

class LayerSurface;

// A layer surface: no window manager frames or places it, so it draws no
// frame but the program's own and follows drags on the face itself.
class LayerSurfacePlace : public WindowPlace
{
public:
    // The window as a layer surface where the compositor offers that; null
    // elsewhere. Only before the window is first shown: the toolkit gives it
    // its kind of surface then.
    static std::unique_ptr<LayerSurfacePlace> Make(wxTopLevelWindow* window);
    explicit LayerSurfacePlace(std::unique_ptr<LayerSurface> layer);
    ~LayerSurfacePlace() override;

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
    void Follow(const wxPoint& point);

    std::unique_ptr<LayerSurface> m_layer;
    // The drag under way: the edge grabbed (NONE: a move).
    bool m_dragging = false;
    WindowEdge::Edge m_dragEdge = WindowEdge::NONE;
    WindowEdge::Grab m_grab{0, 0, 0, 0};
    wxRect m_pressed;  // the surface's place and size at the press
    wxSize m_least;
};
