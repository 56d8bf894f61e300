#include "display/BufferSurface.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <cmath>

struct BufferSurface::Native
{
    ~Native()
    {
        dc.reset();  // before the context it draws with
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::unique_ptr<wxGCDC> dc;
};

BufferSurface::BufferSurface(const wxSize& size, double scale)
    : m_native(std::make_unique<Native>()), m_scale(scale > 0 ? scale : 1.0)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    Native& n = *m_native;
    n.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::lround(size.x * m_scale),
                                           std::lround(size.y * m_scale));
    if (cairo_surface_status(n.surface) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_surface_set_device_scale(n.surface, m_scale, m_scale);
    n.cr = cairo_create(n.surface);
    wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(n.cr);
    if (!gc)
        return;
    n.dc = std::make_unique<wxGCDC>(gc);
    m_size = size;
}

BufferSurface::~BufferSurface() = default;

bool BufferSurface::IsOk() const
{
    return m_native->dc && m_native->dc->IsOk();
}

wxDC& BufferSurface::Dc()
{
    return *m_native->dc;
}

wxSize BufferSurface::DeviceSize() const
{
    if (!m_native->surface)
        return wxSize();
    return wxSize(cairo_image_surface_get_width(m_native->surface),
                  cairo_image_surface_get_height(m_native->surface));
}

void BufferSurface::Fill(const wxColour& colour)
{
    if (!IsOk())
        return;
    cairo_t* cr = m_native->cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void BufferSurface::DrawBitmap(const wxBitmap& bitmap, int x, int y, const wxRect& clip)
{
    if (!IsOk() || !bitmap.IsOk())
        return;
    cairo_t* cr = m_native->cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    // The bitmap keeps the cairo picture of its pixels made the first time.
    bitmap.Draw(cr, x, y, false);
    cairo_restore(cr);
}

wxImage BufferSurface::ToImage() const
{
    if (!IsOk())
        return wxImage();
    cairo_surface_t* surface = m_native->surface;
    cairo_surface_flush(surface);
    const wxSize size = DeviceSize();
    wxImage image(size, false);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* out = image.GetData();
    for (int y = 0; y < size.y; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < size.x; ++x)
        {
            *out++ = (row[x] >> 16) & 0xFF;
            *out++ = (row[x] >> 8) & 0xFF;
            *out++ = row[x] & 0xFF;
        }
    }
    return image;
}

void BufferSurface::Paint(wxWindow& window) const
{
    if (!IsOk())
        return;
    // GTK hands the paint handler a cairo context already clipped to what
    // was invalidated; drawing into it directly spares building a paint DC.
    if (cairo_t* cr = window.GTKPaintContext())
    {
        cairo_set_source_surface(cr, m_native->surface, 0, 0);
        cairo_paint(cr);
        return;
    }
    wxPaintDC dc(&window);
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
    {
        cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
        cairo_set_source_surface(cr, m_native->surface, 0, 0);
        cairo_paint(cr);
    }
}

bool BufferSurface::PaintNow(wxWindow& window, const wxRect& rect) const
{
    GdkWindow* gdkWindow = window.GTKGetDrawingWindow();
    if (!IsOk() || !gdkWindow || !gdk_window_is_viewable(gdkWindow))
        return false;
    // A composing window manager may hold a window's picture until the
    // toolkit reports a frame drawn, as after a resize; pixels put there
    // outside the toolkit's frames could then stay unseen.
    if (gdk_screen_is_composited(gdk_window_get_screen(gdkWindow)))
        return false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    cairo_t* cr = gdk_cairo_create(gdkWindow);
    G_GNUC_END_IGNORE_DEPRECATIONS
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, m_native->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return true;
}
