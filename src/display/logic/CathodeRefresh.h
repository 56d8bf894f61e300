#pragma once

#include "display/logic/TubeCells.h"

#include <vector>

// At every full hour each tube runs through its ten digits, so that no
// cathode goes unused long enough to dull: all the tubes at once, each a
// digit ahead of the one on its left like the reels of a slot machine, then
// stopping on the time from left to right, within 1.5 s of the hour.
namespace CathodeRefresh
{
constexpr int kTickMs = 100;
// Ticks in which every tube shows each of its ten digits once.
constexpr int kRunTicks = 10;
// The whole run, the stopping included.
constexpr int kTicks = 15;

// Whether a run is under way `msIntoHour` after the clock's full hour.
bool Running(long msIntoHour);

// The cells as the run shows them `msIntoHour` after the full hour: each
// tube (a cell showing a digit, or a dark tube) that has not stopped yet
// shows its running digit; lamps and colons, and every cell once the run
// is over, as they are.
std::vector<TubeCell> During(const std::vector<TubeCell>& cells, long msIntoHour);
}  // namespace CathodeRefresh
