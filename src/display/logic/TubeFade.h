#pragma once

#include "display/logic/TubeCells.h"

#include <optional>
#include <vector>

// A tube whose digit changes fades: over kSteps ticks of the clock the old
// digit dims as the new one lights, as a tube's cathode glows on a moment
// after the current has left it.
namespace TubeFade
{
// 300 ms on the 100 ms tick: two frames between the old digit and the new.
constexpr int kSteps = 3;

// A picture between two glyphs: `to` lit `step` kSteps-ths of the way.
struct Mix
{
    int from;
    int to;
    int step;  // 1 to kSteps - 1
};
// The glyph that stands for a mix, beside the tubes' own glyphs, and the
// mix a glyph stands for, if any.
int GlyphOf(const Mix& mix);
std::optional<Mix> MixOf(int glyph);
// How much of the new picture a step shows, 0 to 1.
double Weight(int step);

// The cells `step` ticks after `from` changed to `to`: each cell whose
// glyph changed shows a mix of the two, the others as they are. Cells laid
// out otherwise (a new size) are not faded: `to` as it is.
std::vector<TubeCell> Between(const std::vector<TubeCell>& from, const std::vector<TubeCell>& to,
                              int step);
}  // namespace TubeFade
