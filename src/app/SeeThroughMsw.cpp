#include "app/SeeThrough.h"

#include <wx/toplevel.h>

#include <windows.h>

#include <cmath>

// A layered window: its alpha for the opacity, and WS_EX_TRANSPARENT, which
// only a layered window honours, for the clicks. The two share the layered
// style, so the toolkit's SetTransparent, which drops it at full opacity, is
// not used.
struct SeeThrough::Watch
{
};

namespace
{
HWND Handle(wxTopLevelWindow* window)
{
    return window ? static_cast<HWND>(window->GetHWND()) : nullptr;
}

void Layer(HWND hwnd, bool clickThrough, int percent)
{
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED;
    style = clickThrough ? style | WS_EX_TRANSPARENT : style & ~WS_EX_TRANSPARENT;
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style);
    // A layered window without its attributes is never drawn.
    SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(std::lround(percent * 255 / 100.0)), LWA_ALPHA);
}
}  // namespace

SeeThrough::SeeThrough(wxTopLevelWindow* window, std::function<void()> onBlendingChanged)
    : m_window(window), m_onBlendingChanged(std::move(onBlendingChanged))
{
}

SeeThrough::~SeeThrough() = default;

bool SeeThrough::ClickThrough() const
{
    return m_clickThrough.value_or(false);
}

void SeeThrough::SetClickThrough(bool on)
{
    HWND hwnd = Handle(m_window);
    if (!hwnd || m_clickThrough == on)
        return;
    Layer(hwnd, on, m_opacity.value_or(100));
    m_clickThrough = on;
}

void SeeThrough::SetOpacity(int percent)
{
    HWND hwnd = Handle(m_window);
    if (!hwnd || m_opacity == percent)
        return;
    Layer(hwnd, ClickThrough(), percent);
    m_opacity = percent;
}

// The desktop window manager composes every window since Windows 8 and
// cannot be turned off: blending never starts or stops.
bool SeeThrough::Blends() const
{
    return true;
}
