#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

// Smoothly resampled copies of bitmaps, kept per target size. A face is
// redrawn every second at the same few cell sizes, so each image is
// resampled once per size instead of stretched on every drawing.
class ScaledBitmapCache
{
public:
    // The bitmap resampled to size (the bitmap itself when sizes match).
    const wxBitmap& Get(const wxBitmap& source, const wxSize& size);

    // Enough for every image of a tube display at two sizes; a live resize
    // walks through many sizes, so the cache starts over beyond this.
    static constexpr size_t kMaxEntries = 64;

private:
    struct Entry
    {
        wxBitmap source;  // holds a reference, so its identity cannot be reused
        wxSize size;
        wxBitmap scaled;
    };
    std::vector<Entry> m_entries;
};
