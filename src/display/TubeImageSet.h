#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

// The tube pictures every numeral display is built from, decoded once,
// and the three dimensions the layouts are computed from.
class TubeImageSet
{
public:
    TubeImageSet();

    // The picture of a tube glyph (a digit, or one of TubeGlyph).
    const wxBitmap& Picture(int glyph) const;

    int m_separatorWidth;
    int m_tubeHeight;
    int m_digitWidth;
    wxBitmap m_digits[10];
    wxBitmap m_point;
    wxBitmap m_colon;
    wxBitmap m_allLit;
    wxBitmap m_dark;
    // The 12-hour clock's afternoon lamp, as wide as a colon.
    wxBitmap m_pmLit;
    wxBitmap m_pmDark;

private:
    TubeImageSet(const TubeImageSet&) = delete;
    TubeImageSet& operator=(const TubeImageSet&) = delete;
};
