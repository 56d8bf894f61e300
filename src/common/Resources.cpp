#include "common/Resources.h"

#include <wx/image.h>


#include "icons/programicon.xpm"

namespace
{
struct Embedded
{
    const char* name;
    const char* const* xpm;
};

const Embedded kEmbedded[] = {
    {"programicon", programicon_xpm},
};

const char* const* Find(const wxString& name)
{
    for (const Embedded& e : kEmbedded)
        if (name == e.name)
            return e.xpm;
    return nullptr;
}
}  // namespace

wxBitmap Resources::Bitmap(const wxString& name)
{
    const char* const* xpm = Find(name);
    return xpm ? wxBitmap(xpm) : wxBitmap();
}

wxIcon Resources::Icon(const wxString& name)
{
    const char* const* xpm = Find(name);
    return xpm ? wxIcon(xpm) : wxIcon();
}
