#include "display/logic/TubeFade.h"

namespace
{
// Mixed glyphs start well above the tubes' own (TubeGlyph).
constexpr int kFirstMix = 1000;
constexpr int kGlyphs = 32;
}  // namespace

namespace TubeFade
{
int GlyphOf(const Mix& mix)
{
    return kFirstMix + ((mix.from * kGlyphs) + mix.to) * kSteps + mix.step;
}

std::optional<Mix> MixOf(int glyph)
{
    if (glyph < kFirstMix)
        return std::nullopt;
    const int n = glyph - kFirstMix;
    const int step = n % kSteps;
    const int pair = n / kSteps;
    if (step == 0 || pair >= kGlyphs * kGlyphs)
        return std::nullopt;
    return Mix{pair / kGlyphs, pair % kGlyphs, step};
}

double Weight(int step)
{
    return step <= 0 ? 0.0 : step >= kSteps ? 1.0 : static_cast<double>(step) / kSteps;
}

std::vector<TubeCell> Between(const std::vector<TubeCell>& from, const std::vector<TubeCell>& to,
                              int step)
{
    if (step >= kSteps || !TubeCells::SameLayout(from, to))
        return to;
    if (step <= 0)
        return from;
    std::vector<TubeCell> between = to;
    for (size_t i = 0; i < to.size(); ++i)
    {
        const int a = from[i].glyph;
        const int b = to[i].glyph;
        // A mix of mixes would blur: a change mid-fade starts from the
        // digit it was fading to.
        const std::optional<Mix> fading = MixOf(a);
        const int old = fading ? fading->to : a;
        if (old != b && old >= 0 && old < kGlyphs && b >= 0 && b < kGlyphs)
            between[i].glyph = GlyphOf({old, b, step});
    }
    return between;
}
}  // namespace TubeFade
