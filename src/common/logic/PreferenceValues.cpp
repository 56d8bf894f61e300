/*
 * Brings stored numbers of any size into a usable range, without keeping any state.
 */
#include "common/logic/PreferenceValues.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const long kFar = 1000000000L;
}  // namespace

int PreferenceValues::ClampChoice(long stored, int choices)
{
    return stored < 0 ? 0 : stored >= choices ? choices - 1 : static_cast<int>(stored);
}

int PreferenceValues::Nearest(long stored, const int* numbers, int count)
{
    // Far beyond any of them it makes no difference how far, and the
    // distances then cannot overflow.
    const long near = std::clamp(stored, -kFar, kFar);
    // Read before the loop, so there must be at least one number.
    int best = numbers[0];
    for (int i = 1; i < count; ++i)
    {
        const long distance = std::labs(near - numbers[i]);
        const long bestDistance = std::labs(near - best);
        // For 60 among 100, 85, 70 and 50, both 70 and 50 are 10 away, and 70 wins.
        if (distance < bestDistance || (distance == bestDistance && numbers[i] > best))
            best = numbers[i];
    }
    return best;
}

int PreferenceValues::Coordinate(long stored)
{
    return stored < -kLimit || stored > kLimit ? -1 : static_cast<int>(stored);
}

int PreferenceValues::Extent(int nearEdge, long farEdge)
{
    long extent = farEdge;
    // Edges 100 and 500 give 400; with 100 and 80, the 80 is itself the size.
    if (nearEdge >= 0 && farEdge > nearEdge)
        extent = farEdge - nearEdge;
    return extent > 0 && extent <= kLimit ? static_cast<int>(extent) : 0;
}
