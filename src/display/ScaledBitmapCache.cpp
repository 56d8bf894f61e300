#include "display/ScaledBitmapCache.h"

#include <wx/image.h>

const wxBitmap& ScaledBitmapCache::Get(const wxBitmap& source, const wxSize& size)
{
    if (source.GetSize() == size)
        return source;
    for (const Entry& e : m_entries)
        if (e.size == size && e.source.IsSameAs(source))
            return e.scaled;
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    wxImage image = source.ConvertToImage();
    if (image.IsOk())
        image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
    m_entries.push_back({source, size, image.IsOk() ? wxBitmap(image) : wxBitmap()});
    return m_entries.back().scaled;
}
