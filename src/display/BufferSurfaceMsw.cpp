/*
 * Draws into a 24-bit bitmap that stays selected in a memory DC, and copies it to a window. The
 * DC's user scale turns logical units into device pixels for drawing; the copies to the window set
 * it to 1 while they blit and then put it back, since later drawing relies on it. Reading the
 * pixels takes the bitmap out of the DC for a moment.
 */
#include "display/BufferSurface.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cmath>

// A DIB section selected into a memory DC: GDI draws into it, and copies
// from it to the window, directly. The desktop window manager composes every
// window, so a copy outside a paint reaches the screen with the next frame.
struct BufferSurface::Native
{
    // Declared before the DC, so it outlives the DC that holds it.
    wxBitmap bitmap;
    wxMemoryDC dc;
};

BufferSurface::BufferSurface(const wxSize& size, double scale)
    : m_native(std::make_unique<Native>()), m_scale(scale > 0 ? scale : 1.0)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    Native& n = *m_native;
    if (!n.bitmap.Create(std::lround(size.x * m_scale), std::lround(size.y * m_scale), 24))
        return;
    n.dc.SelectObject(n.bitmap);
    n.dc.SetUserScale(m_scale, m_scale);
    m_size = size;
}

BufferSurface::~BufferSurface()
{
    m_native->dc.SelectObject(wxNullBitmap);
}

bool BufferSurface::IsOk() const
{
    return m_native->bitmap.IsOk() && m_native->dc.IsOk();
}

wxDC& BufferSurface::Dc()
{
    return m_native->dc;
}

wxSize BufferSurface::DeviceSize() const
{
    return m_native->bitmap.IsOk() ? m_native->bitmap.GetSize() : wxSize();
}

void BufferSurface::Fill(const wxColour& colour)
{
    if (!IsOk())
        return;
    wxMemoryDC& dc = m_native->dc;
    // A clip left by earlier drawing would keep Clear from reaching the whole bitmap.
    dc.DestroyClippingRegion();
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
}

void BufferSurface::DrawBitmap(const wxBitmap& bitmap, int x, int y, const wxRect& clip)
{
    if (!IsOk() || !bitmap.IsOk())
        return;
    wxMemoryDC& dc = m_native->dc;
    dc.SetClippingRegion(clip);
    dc.DrawBitmap(bitmap, x, y, false);
    // wx intersects a new clip with the one in force, so a clip left here would cut the next
    // picture.
    dc.DestroyClippingRegion();
}

// GDI reads a bitmap's pixels only while no DC holds it.
wxImage BufferSurface::ToImage() const
{
    if (!IsOk())
        return wxImage();
    Native& n = *m_native;
    n.dc.SelectObject(wxNullBitmap);
    wxImage image = n.bitmap.ConvertToImage();
    n.dc.SelectObject(n.bitmap);
    n.dc.SetUserScale(m_scale, m_scale);
    return image;
}

void BufferSurface::Paint(wxWindow& window) const
{
    // Made even without an image: on Windows the paint DC is what marks the area as painted, and
    // without it paint messages would keep coming.
    wxPaintDC dc(&window);
    if (!IsOk())
        return;
    const wxSize device = DeviceSize();
    Native& n = *m_native;
    n.dc.SetUserScale(1.0, 1.0);
    dc.Blit(0, 0, device.x, device.y, &n.dc, 0, 0);
    n.dc.SetUserScale(m_scale, m_scale);
}

bool BufferSurface::PaintNow(wxWindow& window, const wxRect& rect) const
{
    if (!IsOk() || !window.IsShownOnScreen())
        return false;
    wxClientDC dc(&window);
    Native& n = *m_native;
    // At scale 1.5, an area at 10 that is 20 wide becomes 15 and 30 pixels; the DC must then not
    // scale them again.
    const wxRect device(std::lround(rect.x * m_scale), std::lround(rect.y * m_scale),
                        std::lround(rect.width * m_scale), std::lround(rect.height * m_scale));
    n.dc.SetUserScale(1.0, 1.0);
    dc.Blit(device.x, device.y, device.width, device.height, &n.dc, device.x, device.y);
    n.dc.SetUserScale(m_scale, m_scale);
    return true;
}
