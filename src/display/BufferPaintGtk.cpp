#include "display/BufferPaint.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/window.h>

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
