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
    // The bitmap resampled to cover size logical pixels on a display with
    // the given scale factor: resampled straight to the device pixels, so a
    // scaled display shows detail rather than enlarged pixels. The bitmap
    // itself when nothing needs resampling.
    const wxBitmap& Get(const wxBitmap& source, const wxSize& size, double scale = 1.0);

    // Enough for every image of a tube display at two sizes; a live resize
    // walks through many sizes, so the cache starts over beyond this.
    static constexpr size_t kMaxEntries = 64;

private:
    struct Entry
    {
        wxBitmap source;  // holds a reference, so its identity cannot be reused
        wxSize size;
        double scale;
        wxBitmap scaled;
    };
    std::vector<Entry> m_entries;
};
