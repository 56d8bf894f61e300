#include "app/LayerSurfacePlace.h"

#include "app/LayerSurface.h"

LayerSurfacePlace::LayerSurfacePlace(std::unique_ptr<LayerSurface> layer)
    : m_layer(std::move(layer))
{
}

LayerSurfacePlace::~LayerSurfacePlace() = default;

std::unique_ptr<LayerSurfacePlace> LayerSurfacePlace::Make(wxTopLevelWindow* window)
{
    std::unique_ptr<LayerSurface> layer = LayerSurface::Make(window);
    return layer ? std::make_unique<LayerSurfacePlace>(std::move(layer)) : nullptr;
}

FrameStyleParts LayerSurfacePlace::Chrome(FrameStyle frameStyle) const
{
    return FrameStyleParts::Unmanaged(frameStyle);
}

void LayerSurfacePlace::ApplyFrameStyle(FrameStyle)
{
    // The only frame is the one the program draws.
}

void LayerSurfacePlace::ApplyDesktopPlace(bool, bool keepBelow)
{
    // On every workspace whatever the setting. With neither on top nor
    // below asked for it stays above the windows too: where windows are
    // tiled they fill the output, and a clock below them would never be
    // seen.
    m_layer->SetLayer(keepBelow ? LayerSurface::BELOW_WINDOWS : LayerSurface::ABOVE_WINDOWS);
}

bool LayerSurfacePlace::Offers(ClockSettings::Item item) const
{
    return item != ClockSettings::Item::ALL_WORKSPACES;
}

wxRect LayerSurfacePlace::Saved() const
{
    return m_layer->Rect();
}

wxRect LayerSurfacePlace::Shown() const
{
    return m_layer->Rect();
}

void LayerSurfacePlace::Restore(const MonitorFit::Placement& place, FrameStyle)
{
    if (place.Sized())
        m_layer->Resize(wxSize(place.width, place.height));
    const wxRect current = m_layer->Rect();
    // Without a saved place, the middle of the output, where a window
    // manager would put a window.
    if (place.left == -1 && place.top == -1)
        m_layer->Place(m_layer->Centred(current.GetSize()));
    else
        m_layer->Place(wxPoint(place.left != -1 ? place.left : current.x,
                               place.top != -1 ? place.top : current.y));
}

void LayerSurfacePlace::SetClientSize(const wxSize& size)
{
    m_layer->Resize(size);
}

void LayerSurfacePlace::SetOuterSize(const wxSize& size, FrameStyle)
{
    m_layer->Resize(size);
}

void LayerSurfacePlace::MoveTo(const wxPoint& topLeft)
{
    if (m_layer->OutputGone())
        m_layer->Rehome(topLeft);
    else
        m_layer->Place(topLeft);
}

void LayerSurfacePlace::Centre()
{
    m_layer->Place(m_layer->Centred(m_layer->Rect().GetSize()));
}

bool LayerSurfacePlace::OutputGone() const
{
    return m_layer->OutputGone();
}

bool LayerSurfacePlace::ClosedWithOutput() const
{
    return m_layer->ClosedWithOutput();
}

void LayerSurfacePlace::BeginDrag(WindowEdge::Edge edge, const wxPoint& point, const wxSize& least)
{
    // The surface is the window: its coordinates are the face's.
    const wxRect rect = m_layer->Rect();
    m_dragging = true;
    m_dragEdge = edge;
    m_grab = {point.x, point.y, rect.width, rect.height};
    m_pressed = rect;
    m_least = least;
}

bool LayerSurfacePlace::FollowDrag(const wxPoint& point, long eventTime, bool held)
{
    // A motion without the button ends a drag whose release went elsewhere.
    m_dragging = m_dragging && held;
    if (!m_dragging)
        return false;
    if (m_layer->Settled(eventTime))
        Follow(point);
    return true;
}

void LayerSurfacePlace::Follow(const wxPoint& point)
{
    const wxRect now = m_layer->Rect();
    const wxRect from = m_layer->PointerFromPress() ? m_pressed : now;
    const WindowEdge::Box next =
        WindowEdge::Dragged(m_dragEdge, {from.x, from.y, from.width, from.height}, m_grab,
                            point.x, point.y, m_least.x, m_least.y);
    if (next.width != now.width || next.height != now.height)
        m_layer->Resize(wxSize(next.width, next.height));
    m_layer->MoveBy(wxPoint(next.x - now.x, next.y - now.y));
}

void LayerSurfacePlace::EndDrag(const wxPoint& point, long eventTime)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_layer->Settled(eventTime))
        Follow(point);
    // The place is taken again, on whichever output it now lies.
    m_layer->Place(m_layer->Rect().GetTopLeft());
}
