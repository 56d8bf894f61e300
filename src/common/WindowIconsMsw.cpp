#include "common/WindowIcons.h"

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/toplevel.h>

// Windows asks a window for a small and a big icon; the toolkit picks each
// from the bundle by the system's sizes.
namespace WindowIcons
{
void Set(wxTopLevelWindow* window, const std::vector<const char* const*>& pictures)
{
    wxIconBundle icons;
    for (const char* const* xpm : pictures)
    {
        const wxImage image(xpm);
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        icons.AddIcon(icon);
    }
    if (!icons.IsEmpty())
        window->SetIcons(icons);
}
}  // namespace WindowIcons
