#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

#include <vector>

// Embedded pictures, found by the names the program has always used for them.
// An unknown name gives an empty picture, as a missing resource would.
class Resources
{
public:
    static wxBitmap Bitmap(const wxString& name);
    // Every resolution drawn of a picture, for the toolkit to choose from by
    // the display's scale; its size is that of the 1x picture.
    static wxBitmapBundle BitmapBundle(const wxString& name);
    // The 32-pixel picture of an icon.
    static wxIcon Icon(const wxString& name);
    // Every size of an icon, so each place it is shown can take its own.
    static wxIconBundle IconBundle(const wxString& name);
    // The same sizes as undecoded XPM pictures.
    static std::vector<const char* const*> IconPictures(const wxString& name);
};
