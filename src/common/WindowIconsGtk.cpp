/*
 * Decodes XPM pictures into GdkPixbufs and gives them to GTK as the window's icon list. A picture
 * that cannot be decoded is left out.
 */
#include "common/WindowIcons.h"

#include <wx/image.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace
{
// Decoded by the toolkit rather than GdkPixbuf, whose picture loaders the
// program would otherwise load for this alone.
GdkPixbuf* PixbufOf(const char* const* xpm)
{
    wxImage image(xpm);
    if (!image.IsOk())
        return nullptr;
    // The loop below reads an alpha value for each pixel; InitAlpha also turns a mask colour into
    // transparency.
    if (!image.HasAlpha())
        image.InitAlpha();
    const int width = image.GetWidth(), height = image.GetHeight();
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (!pixbuf)
        return nullptr;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // GdkPixbuf may pad its rows, so they are stride bytes apart; wxImage's planes are
            // packed.
            guchar* out = pixels + static_cast<size_t>(y) * stride + 4 * x;
            const size_t i = static_cast<size_t>(y) * width + x;
            out[0] = rgb[3 * i];
            out[1] = rgb[3 * i + 1];
            out[2] = rgb[3 * i + 2];
            out[3] = alpha[i];
        }
    return pixbuf;
}
}  // namespace

void WindowIcons::Set(wxTopLevelWindow* window, const std::vector<const char* const*>& pictures)
{
    if (!window->m_widget)
        return;
    GList* icons = nullptr;
    for (const char* const* xpm : pictures)
        if (GdkPixbuf* pixbuf = PixbufOf(xpm))
            icons = g_list_append(icons, pixbuf);
    gtk_window_set_icon_list(GTK_WINDOW(window->m_widget), icons);
    // GTK holds its own references to the pixbufs, so the list and these ones can go.
    g_list_free_full(icons, g_object_unref);
}
