/*
 * Picks a drawn size in one pass over the list: from 16, 24 and 32, slot 30 gets 24.
 */
#include "tray/logic/IconSizes.h"

int IconSizes::Best(const std::vector<int>& sizes, int slot)
{
    int fitting = 0, smallest = 0;
    for (int size : sizes)
    {
        if (size <= 0)
            continue;
        if (size <= slot && size > fitting)
            fitting = size;
        if (smallest == 0 || size < smallest)
            smallest = size;
    }
    return fitting ? fitting : smallest;
}
