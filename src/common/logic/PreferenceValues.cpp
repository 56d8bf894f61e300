#include "common/logic/PreferenceValues.h"

int PreferenceValues::ClampChoice(long stored, int choices)
{
    return stored < 0 ? 0 : stored >= choices ? choices - 1 : static_cast<int>(stored);
}

int PreferenceValues::Coordinate(long stored)
{
    return stored < -kLimit || stored > kLimit ? -1 : static_cast<int>(stored);
}

int PreferenceValues::Extent(int nearEdge, long farEdge)
{
    long extent = farEdge;
    if (nearEdge >= 0 && farEdge > nearEdge)
        extent = farEdge - nearEdge;
    return extent > 0 && extent <= kLimit ? static_cast<int>(extent) : 0;
}
