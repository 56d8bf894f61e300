/*
 * Hands back the source itself, a stored copy, or a copy resampled now and stored.
 */
#include "display/ScaledBitmapCache.h"

#include <wx/image.h>

#include <cmath>

const wxBitmap& ScaledBitmapCache::Get(const wxBitmap& source, const wxSize& size, double scale)
{
    if (source.GetSize() == size && scale == 1.0 && source.GetScaleFactor() == 1.0)
        return source;
    for (const Entry& e : m_entries)
        if (e.size == size && e.scale == scale && e.source.IsSameAs(source))
            return e.scaled;
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    const wxSize pixels(static_cast<int>(std::lround(size.x * scale)),
                        static_cast<int>(std::lround(size.y * scale)));
    wxImage image = source.ConvertToImage();
    if (image.IsOk() && image.GetSize() != pixels)
        image.Rescale(pixels.x, pixels.y, wxIMAGE_QUALITY_HIGH);
    // A failed conversion is stored too, as an invalid bitmap, so it is not tried again at each
    // drawing.
    m_entries.push_back({source, size, scale, image.IsOk() ? wxBitmap(image, -1, scale) : wxBitmap()});
    // Points into the vector: good only until the next call that adds an entry.
    return m_entries.back().scaled;
}
