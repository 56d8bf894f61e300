#include "app/HeapTrim.h"

#include <malloc.h>

void HeapTrim::ReleaseFreeMemory()
{
    malloc_trim(0);
}
