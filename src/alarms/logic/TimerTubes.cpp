/*
 * Splits a number of seconds into the glyphs of hh:mm:ss and leaves their placing to the layout.
 */
#include "alarms/logic/TimerTubes.h"

namespace TimerTubes
{
std::vector<TubeCell> Cells(long long seconds, bool dark, const TubeLayout& layout)
{
    // 3723 seconds give 1, 2 and 3, shown as 01:02:03.
    const int pairs[3] = {static_cast<int>(seconds / 3600 % 100),
                          static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
    std::vector<int> glyphs;
    for (int i = 0; i < 3; ++i)
    {
        if (i)
            glyphs.push_back(GLYPH_COLON);
        // The colons stay the same in both halves of the blink.
        glyphs.push_back(dark ? GLYPH_ALL_LIT : pairs[i] / 10);
        glyphs.push_back(dark ? GLYPH_ALL_LIT : pairs[i] % 10);
    }
    return layout.Row(glyphs);
}
}  // namespace TimerTubes
