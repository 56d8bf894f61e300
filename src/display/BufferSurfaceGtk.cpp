#include "display/BufferSurface.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/window.h>

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

#include <cmath>

struct BufferSurface::Native
{
    ~Native()
    {
        StopFrames();
        dc.reset();  // before the context it draws with
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    // Where a window manager composes the screen, changed areas wait for the
    // window's next frame and are drawn in it, so the toolkit reports that
    // frame drawn as it does its own: the window manager never holds a
    // picture that lacks them.
    bool PaintInNextFrame(GdkWindow* window, const wxRect& rect);
    static void OnFramePaint(GdkFrameClock* clock, gpointer data);
    bool FitsLayout() const;
    void CopyPending();
    void StopFrames();

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::unique_ptr<wxGCDC> dc;

    GdkWindow* framed = nullptr;  // referenced while set
    GdkFrameClock* clock = nullptr;
    gulong paintHandler = 0;
    cairo_region_t* pending = nullptr;
};

bool BufferSurface::Native::PaintInNextFrame(GdkWindow* window, const wxRect& rect)
{
    GdkFrameClock* windowClock = gdk_window_get_frame_clock(window);
    if (!windowClock)
        return false;
    if (window != framed || windowClock != clock)
    {
        StopFrames();
        framed = GDK_WINDOW(g_object_ref(window));
        clock = GDK_FRAME_CLOCK(g_object_ref(windowClock));
        paintHandler = g_signal_connect(clock, "paint", G_CALLBACK(OnFramePaint), this);
        pending = cairo_region_create();
    }
    const cairo_rectangle_int_t area{rect.x, rect.y, rect.width, rect.height};
    cairo_region_union_rectangle(pending, &area);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    return true;
}

void BufferSurface::Native::OnFramePaint(GdkFrameClock* WXUNUSED(clock), gpointer data)
{
    Native& n = *static_cast<Native*>(data);
    if (cairo_region_is_empty(n.pending))
        return;
    // Hidden meanwhile: showing it again exposes it whole.
    if (!gdk_window_is_destroyed(n.framed) && gdk_window_is_viewable(n.framed))
    {
        // While a resize is in flight the buffer may fit neither the old
        // size nor the new one: the toolkit paints the areas once it has
        // laid the window out, and the face is drawn again for that size.
        if (n.FitsLayout())
            n.CopyPending();
        else
            gdk_window_invalidate_region(n.framed, n.pending, FALSE);
    }
    cairo_region_destroy(n.pending);
    n.pending = cairo_region_create();
}

bool BufferSurface::Native::FitsLayout() const
{
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    if (std::lround(cairo_image_surface_get_width(surface) / scaleX) != gdk_window_get_width(framed) ||
        std::lround(cairo_image_surface_get_height(surface) / scaleY) != gdk_window_get_height(framed))
        return false;
    // The toplevel's size follows the window manager at once, the layout
    // only in a later frame.
    GdkWindow* top = gdk_window_get_toplevel(framed);
    gpointer widget = nullptr;
    gdk_window_get_user_data(top, &widget);
    if (!widget || !GTK_IS_WIDGET(widget))
        return true;
    return gtk_widget_get_allocated_width(GTK_WIDGET(widget)) == gdk_window_get_width(top) &&
           gtk_widget_get_allocated_height(GTK_WIDGET(widget)) == gdk_window_get_height(top);
}

void BufferSurface::Native::CopyPending()
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    cairo_t* target = gdk_cairo_create(framed);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_cairo_region(target, pending);
    cairo_clip(target);
    cairo_set_source_surface(target, surface, 0, 0);
    cairo_paint(target);
    cairo_destroy(target);
}

void BufferSurface::Native::StopFrames()
{
    if (!clock)
        return;
    g_signal_handler_disconnect(clock, paintHandler);
    g_object_unref(clock);
    g_object_unref(framed);
    cairo_region_destroy(pending);
    clock = nullptr;
    framed = nullptr;
    paintHandler = 0;
    pending = nullptr;
}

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
    // A Wayland compositor shows only what the toolkit's own paint hands it.
    if (GDK_IS_WAYLAND_WINDOW(gdkWindow))
        return false;
    // A composing window manager may hold a window's picture until the
    // toolkit reports a frame drawn, as after a resize; pixels put there
    // outside the toolkit's frames could then stay unseen.
    if (gdk_screen_is_composited(gdk_window_get_screen(gdkWindow)))
        return m_native->PaintInNextFrame(gdkWindow, rect);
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
