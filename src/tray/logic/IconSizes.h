#pragma once

#include <vector>

// Which of the sizes a picture is drawn in suits a square slot of a given
// size: the picture should be shown as drawn, since a scaled icon blurs at
// tray sizes.
namespace IconSizes
{
// The largest size that fits the slot; if none fits, the smallest (it
// must then be scaled down). 0 when there are no sizes at all.
int Best(const std::vector<int>& sizes, int slot);
}  // namespace IconSizes
