#include "app/ManagedWindowPlace.h"

#include "app/WindowManager.h"

#include <wx/toplevel.h>

ManagedWindowPlace::ManagedWindowPlace(wxTopLevelWindow* window) : m_window(window)
{
}

FrameStyleParts ManagedWindowPlace::Chrome(FrameStyle frameStyle) const
{
    return FrameStyleParts::For(frameStyle);
}

void ManagedWindowPlace::ApplyFrameStyle(FrameStyle frameStyle)
{
    WindowManager::ApplyFrameStyle(m_window, frameStyle);
}

void ManagedWindowPlace::ApplyDesktopPlace(bool allWorkspaces, bool keepBelow)
{
    WindowManager::ApplyDesktopPlace(m_window, allWorkspaces, keepBelow);
}

bool ManagedWindowPlace::Offers(ClockSettings::Item item) const
{
    return !ClockSettings::PlacesWindow(item) || WindowManager::KeepsDesktopPlace(m_window);
}

wxRect ManagedWindowPlace::Saved() const
{
    return WindowManager::OuterRect(m_window);
}

wxRect ManagedWindowPlace::Shown() const
{
    return WindowManager::ShownRect(m_window);
}

void ManagedWindowPlace::Restore(const MonitorFit::Placement& place, FrameStyle frameStyle)
{
    m_window->Move(place.left, place.top, wxSIZE_USE_EXISTING);
    // A window manager may ignore the position of a window not yet shown.
    if (!m_window->IsShown())
        WindowManager::MoveWhenMapped(m_window, place.left, place.top);
    // Measured against the frame the loaded style will wear, which may not
    // be the one the window wears now.
    if (place.Sized())
        SetOuterSize(wxSize(place.width, place.height), frameStyle);
}

void ManagedWindowPlace::SetClientSize(const wxSize& size)
{
    m_window->SetClientSize(size);
    WindowManager::ResizeClient(m_window, size.x, size.y);
}

void ManagedWindowPlace::SetOuterSize(const wxSize& size, FrameStyle frameStyle)
{
    WindowManager::SetOuterSize(m_window, size.x, size.y, Chrome(frameStyle).managerFrame);
}

void ManagedWindowPlace::MoveTo(const wxPoint& topLeft)
{
    m_window->Move(topLeft);
}

void ManagedWindowPlace::Centre()
{
    m_window->Centre(wxBOTH);
}

bool ManagedWindowPlace::OutputGone() const
{
    return false;
}

bool ManagedWindowPlace::ClosedWithOutput() const
{
    return false;
}

void ManagedWindowPlace::BeginDrag(WindowEdge::Edge edge, const wxPoint& point, const wxSize&)
{
    // A clock without a title bar must still be movable and, where its
    // style allows, sizable: the window manager takes the drag.
    const wxPoint pointer = m_window->ClientToScreen(point);
    if (edge != WindowEdge::NONE)
        WindowManager::BeginResize(m_window, edge, pointer);
    else
        WindowManager::BeginMove(m_window, pointer);
}

bool ManagedWindowPlace::FollowDrag(const wxPoint&, long, bool)
{
    return false;
}

void ManagedWindowPlace::EndDrag(const wxPoint&, long)
{
}
