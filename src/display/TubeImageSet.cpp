/*
 * Turns the compiled-in XPM pictures into bitmaps when constructed, then hands them out by glyph
 * number. The layout dimensions come from digit 0 and the colon alone; the other pictures have no
 * say in them.
 */
#include "display/TubeImageSet.h"

#include "display/logic/TubeCells.h"

#include <wx/image.h>

#include "tubes/tube_alllit.xpm"
#include "tubes/tube_colon.xpm"
#include "tubes/tube_dark.xpm"
#include "tubes/tube_digit0.xpm"
#include "tubes/tube_digit1.xpm"
#include "tubes/tube_digit2.xpm"
#include "tubes/tube_digit3.xpm"
#include "tubes/tube_digit4.xpm"
#include "tubes/tube_digit5.xpm"
#include "tubes/tube_digit6.xpm"
#include "tubes/tube_digit7.xpm"
#include "tubes/tube_digit8.xpm"
#include "tubes/tube_digit9.xpm"
#include "tubes/tube_pmdark.xpm"
#include "tubes/tube_pmlit.xpm"
#include "tubes/tube_point.xpm"

namespace
{
// A picture that cannot be read becomes an invalid bitmap, which PlotPanel skips when drawing.
wxBitmap Decode(const char* const* xpm)
{
    const wxImage image(xpm);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

// A picture that did not decode measures 0 instead of being asked for its size.
int Width(const wxBitmap& b)
{
    return b.IsOk() ? b.GetWidth() : 0;
}

int Height(const wxBitmap& b)
{
    return b.IsOk() ? b.GetHeight() : 0;
}
}  // namespace

TubeImageSet::TubeImageSet()
{
    static const char* const* const digits[10] = {
        tube_digit0_xpm, tube_digit1_xpm, tube_digit2_xpm, tube_digit3_xpm, tube_digit4_xpm,
        tube_digit5_xpm, tube_digit6_xpm, tube_digit7_xpm, tube_digit8_xpm, tube_digit9_xpm,
    };
    for (int d = 0; d < 10; ++d)
        m_digits[d] = Decode(digits[d]);
    m_colon = Decode(tube_colon_xpm);
    m_point = Decode(tube_point_xpm);
    m_allLit = Decode(tube_alllit_xpm);
    m_dark = Decode(tube_dark_xpm);
    m_pmLit = Decode(tube_pmlit_xpm);
    m_pmDark = Decode(tube_pmdark_xpm);

    m_digitWidth = Width(m_digits[0]);
    m_tubeHeight = Height(m_digits[0]);
    m_separatorWidth = Width(m_colon);
}

const wxBitmap& TubeImageSet::Picture(int glyph) const
{
    switch (glyph)
    {
        case GLYPH_COLON: return m_colon;
        case GLYPH_POINT: return m_point;
        case GLYPH_ALL_LIT: return m_allLit;
        case GLYPH_DARK: return m_dark;
        case GLYPH_PM_LIT: return m_pmLit;
        case GLYPH_PM_DARK: return m_pmDark;
        // A number without a case of its own wraps to a digit, so the index stays within the
        // array: 13 gives 3, and -3, whose remainder is -3, gives (-3 + 10) % 10 = 7.
        default: return m_digits[((glyph % 10) + 10) % 10];
    }
}
