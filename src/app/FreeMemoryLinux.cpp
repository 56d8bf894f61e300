#include "app/FreeMemory.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <malloc.h>

void FreeMemory::ReturnToSystem()
{
    // The splash's text leaves fonts cached with the shapes and sizes of
    // every glyph it showed; a menu opened later looks its fonts up again.
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(fonts))
        pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fonts));
    malloc_trim(0);
}
