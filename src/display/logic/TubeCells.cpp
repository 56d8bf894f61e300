#include "display/logic/TubeCells.h"

#include <algorithm>

TubeArea TubeArea::Intersect(const TubeArea& other) const
{
    TubeArea r;
    r.x = std::max(x, other.x);
    r.y = std::max(y, other.y);
    r.width = std::min(x + width, other.x + other.width) - r.x;
    r.height = std::min(y + height, other.y + other.height) - r.y;
    if (r.Empty())
        return TubeArea();
    return r;
}

namespace TubeCells
{
TubeArea Showing(const std::vector<TubeCell>& cells, size_t i, const TubeArea& within)
{
    const TubeCell& c = cells[i];
    TubeArea v{c.x, c.y, c.width, c.height};
    // A later cell that spans the whole height (or width) of what is left
    // cuts off the columns (or lines) from its edge on. Once cut, a cell that
    // overlapped only a corner no longer overlaps, so repeat until stable.
    for (bool cut = true; cut && !v.Empty();)
    {
        cut = false;
        for (size_t j = i + 1; j < cells.size(); ++j)
        {
            const TubeCell& o = cells[j];
            const bool spansHeight = o.y <= v.y && o.y + o.height >= v.y + v.height;
            const bool spansWidth = o.x <= v.x && o.x + o.width >= v.x + v.width;
            if (spansHeight && o.x > v.x && o.x < v.x + v.width)
            {
                v.width = o.x - v.x;
                cut = true;
            }
            else if (spansWidth && o.y > v.y && o.y < v.y + v.height)
            {
                v.height = o.y - v.y;
                cut = true;
            }
        }
    }
    return v.Intersect(within);
}

bool SameLayout(const std::vector<TubeCell>& drawn, const std::vector<TubeCell>& next)
{
    return drawn.size() == next.size() &&
           std::equal(drawn.begin(), drawn.end(), next.begin(),
                      [](const TubeCell& a, const TubeCell& b) { return a.SamePlace(b); });
}

std::vector<size_t> ToDraw(const std::vector<TubeCell>& drawn, const std::vector<TubeCell>& next)
{
    const bool all = !SameLayout(drawn, next);
    std::vector<size_t> cells;
    for (size_t i = 0; i < next.size(); ++i)
        if (all || drawn[i].glyph != next[i].glyph)
            cells.push_back(i);
    return cells;
}
}  // namespace TubeCells
