#include "display/BufferPaint.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/window.h>

#include <gtk/gtk.h>

void BufferPaint::Copy(wxWindow& window, const wxBitmap& buffer)
{
    // GTK hands the paint handler a cairo context already clipped to what
    // was invalidated; drawing into it directly spares building a paint DC,
    // which costs as much as the copy of a changed tube.
    if (cairo_t* cr = window.GTKPaintContext())
    {
        buffer.Draw(cr, 0, 0, false);
        return;
    }
    wxPaintDC dc(&window);
    dc.DrawBitmap(buffer, 0, 0, false);
}

bool BufferPaint::CopyNow(wxWindow& window, const wxBitmap& buffer, const wxRect& rect)
{
    GdkWindow* gdkWindow = window.GTKGetDrawingWindow();
    if (!gdkWindow || !gdk_window_is_viewable(gdkWindow))
        return false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    cairo_t* cr = gdk_cairo_create(gdkWindow);
    G_GNUC_END_IGNORE_DEPRECATIONS
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    buffer.Draw(cr, 0, 0, false);
    cairo_destroy(cr);
    return true;
}
