/*
 * Finds the XPM pictures compiled into the program in one table, by name and size. Size 0 marks a
 * plain picture, whose variants differ in scale; a larger size marks one picture of an icon's set.
 * Bitmap and Icon take a single picture through Find, while the bundle functions gather the
 * entries that share a name.
 */
#include "common/Resources.h"

#include "about/aboutback.xpm"
#include "about/programiconbmp.xpm"
#include "about/programiconbmp_2x.xpm"
#include "about/vendorlogo.xpm"
#include "about/vendorlogo_2x.xpm"
#include "icons/programicon128.xpm"
#include "icons/programicon16.xpm"
#include "icons/programicon24.xpm"
#include "icons/programicon32.xpm"
#include "icons/programicon48.xpm"
#include "icons/programicon64.xpm"

namespace
{
struct Embedded
{
    const char* name;
    int size;  // icons only: the size of this picture of the set
    const char* const* xpm;
    int scale = 1;  // drawn for displays scaled by this much
};

// Sizes are compared exactly, so an icon without a 32-pixel picture gives an empty wxIcon.
const int kIconSize = 32;

const Embedded kEmbedded[] = {
    {"aboutback", 0, aboutback_xpm},
    {"programiconbmp", 0, programiconbmp_xpm},
    {"programiconbmp", 0, programiconbmp_2x_xpm, 2},
    {"vendorlogo", 0, vendorlogo_xpm},
    {"vendorlogo", 0, vendorlogo_2x_xpm, 2},
    {"programicon", 16, programicon16_xpm},
    {"programicon", 24, programicon24_xpm},
    {"programicon", 32, programicon32_xpm},
    {"programicon", 48, programicon48_xpm},
    {"programicon", 64, programicon64_xpm},
    {"programicon", 128, programicon128_xpm},
};

// Passes over scaled pictures: "programiconbmp" with size 0 gives the 1x entry, and the 2x one is
// left to BitmapBundle.
const char* const* Find(const wxString& name, int size)
{
    for (const Embedded& e : kEmbedded)
        if (name == e.name && e.size == size && e.scale == 1)
            return e.xpm;
    return nullptr;
}
}  // namespace

wxBitmap Resources::Bitmap(const wxString& name)
{
    const char* const* xpm = Find(name, 0);
    return xpm ? wxBitmap(xpm) : wxBitmap();
}

wxBitmapBundle Resources::BitmapBundle(const wxString& name)
{
    wxVector<wxBitmap> bitmaps;
    for (const Embedded& e : kEmbedded)
        if (name == e.name && e.size == 0)
            bitmaps.push_back(wxBitmap(e.xpm));
    // An unknown name leaves the vector empty, which makes an empty bundle.
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

wxIcon Resources::Icon(const wxString& name)
{
    const char* const* xpm = Find(name, kIconSize);
    return xpm ? wxIcon(xpm) : wxIcon();
}

wxIconBundle Resources::IconBundle(const wxString& name)
{
    wxIconBundle bundle;
    for (const char* const* xpm : IconPictures(name))
        bundle.AddIcon(wxIcon(xpm));
    return bundle;
}

std::vector<const char* const*> Resources::IconPictures(const wxString& name)
{
    std::vector<const char* const*> pictures;
    for (const Embedded& e : kEmbedded)
        if (name == e.name && e.size > 0)
            pictures.push_back(e.xpm);
    return pictures;
}
