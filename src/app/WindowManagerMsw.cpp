#include "app/WindowManager.h"

#include "app/logic/FrameStyleParts.h"

#include <wx/toplevel.h>

#include <windows.h>

namespace
{
HWND Handle(wxTopLevelWindow* window)
{
    return window ? static_cast<HWND>(window->GetHWND()) : nullptr;
}

// Windows draws the frame it is told to by the window's style bits: the
// caption and sizing border for the movable frame, none at all for the two
// the program draws its own border for.
void SetFrameBits(HWND hwnd, const FrameStyleParts& parts)
{
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    style &= ~(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    style |= WS_POPUP;
    if (parts.managerFrame)
        style = (style & ~WS_POPUP) | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                (parts.resizable ? WS_THICKFRAME : 0);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
}

WPARAM HitTest(WindowEdge::Edge edge)
{
    switch (edge)
    {
    case WindowEdge::WEST: return HTLEFT;
    case WindowEdge::EAST: return HTRIGHT;
    case WindowEdge::NORTH: return HTTOP;
    case WindowEdge::SOUTH: return HTBOTTOM;
    case WindowEdge::NORTH_WEST: return HTTOPLEFT;
    case WindowEdge::NORTH_EAST: return HTTOPRIGHT;
    case WindowEdge::SOUTH_WEST: return HTBOTTOMLEFT;
    case WindowEdge::SOUTH_EAST: return HTBOTTOMRIGHT;
    default: return HTNOWHERE;
    }
}

// Hands the drag to Windows' own move and size loop, as a press on the
// frame would: it ends when the button is released.
void StartSystemDrag(HWND hwnd, WPARAM hit, const wxPoint& pointer)
{
    ReleaseCapture();
    SendMessageW(hwnd, WM_NCLBUTTONDOWN, hit, MAKELPARAM(pointer.x, pointer.y));
}
}  // namespace

void WindowManager::ApplyFrameStyle(wxTopLevelWindow* window, FrameStyle frameStyle)
{
    HWND hwnd = Handle(window);
    if (!hwnd)
        return;
    const wxSize client = window->GetClientSize();
    SetFrameBits(hwnd, FrameStyleParts::For(frameStyle));
    // The frame is recomputed only when asked; the client area keeps its size.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window->SetClientSize(client);
}

// Below every window: at the bottom of the order, where a window that is not
// topmost stays until it is activated. Windows' virtual desktops keep a
// window on one desktop; only the shell pins one to all, and offers no call
// for it.
void WindowManager::ApplyDesktopPlace(wxTopLevelWindow* window, bool, bool keepBelow)
{
    HWND hwnd = Handle(window);
    if (!hwnd || !keepBelow)
        return;
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool WindowManager::KeepsDesktopPlace(wxTopLevelWindow*)
{
    return true;
}

void WindowManager::BeginMove(wxTopLevelWindow* window, const wxPoint& pointer)
{
    if (HWND hwnd = Handle(window))
        StartSystemDrag(hwnd, HTCAPTION, pointer);
}

void WindowManager::BeginResize(wxTopLevelWindow* window, WindowEdge::Edge edge, const wxPoint& pointer)
{
    HWND hwnd = Handle(window);
    if (hwnd && edge != WindowEdge::NONE)
        StartSystemDrag(hwnd, HitTest(edge), pointer);
}

// Windows puts a new window where it is told.
void WindowManager::MoveWhenMapped(wxTopLevelWindow* window, int x, int y)
{
    if (x == -1 && y == -1)
        return;
    window->Move(x, y);
}

void WindowManager::ResizeClient(wxTopLevelWindow* window, int width, int height)
{
    window->SetClientSize(width, height);
}

wxRect WindowManager::OuterRect(wxTopLevelWindow* window)
{
    return wxRect(window->GetPosition(), window->GetSize());
}

wxRect WindowManager::ShownRect(wxTopLevelWindow* window)
{
    RECT r;
    HWND hwnd = Handle(window);
    if (!hwnd || !GetWindowRect(hwnd, &r))
        return OuterRect(window);
    return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WindowManager::SetOuterSize(wxTopLevelWindow* window, int width, int height, bool managerFrame)
{
    if (managerFrame)
        window->SetSize(wxDefaultCoord, wxDefaultCoord, width, height);
    else
        window->SetClientSize(width, height);
}
