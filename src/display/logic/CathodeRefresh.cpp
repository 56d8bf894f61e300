/*
 * Works out each frame of the run from the elapsed time alone, keeping no state between calls.
 */
#include "display/logic/CathodeRefresh.h"

namespace
{
bool IsTube(int glyph)
{
    return (glyph >= 0 && glyph <= 9) || glyph == GLYPH_DARK;
}
}  // namespace

namespace CathodeRefresh
{
bool Running(long msIntoHour)
{
    return msIntoHour >= 0 && msIntoHour < static_cast<long>(kTicks) * kTickMs;
}

std::vector<TubeCell> During(const std::vector<TubeCell>& cells, long msIntoHour)
{
    if (!Running(msIntoHour))
        return cells;
    const int tick = static_cast<int>(msIntoHour / kTickMs);
    int tubes = 0;
    for (const TubeCell& cell : cells)
        tubes += IsTube(cell.glyph);
    // The tubes stop in the ticks after the run, as many at each.
    const int stopTicks = kTicks - kRunTicks;
    // Rounded up, so that all have stopped by the last tick: 6 tubes over 5 ticks make (6 + 4) / 5
    // = 2, so 2 stand at tick 10 and all 6 at tick 12.
    const int perTick = (tubes + stopTicks - 1) / stopTicks;
    const int stopped = tick < kRunTicks ? 0 : (tick - kRunTicks + 1) * perTick;

    std::vector<TubeCell> shown = cells;
    int index = 0;
    for (TubeCell& cell : shown)
    {
        if (!IsTube(cell.glyph))
            continue;
        if (index >= stopped)
            cell.glyph = (tick + index) % 10;
        // Stopped tubes count too, or the digits of the others would jump.
        ++index;
    }
    return shown;
}
}  // namespace CathodeRefresh
