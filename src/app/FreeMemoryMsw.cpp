#include "app/FreeMemory.h"

#include <windows.h>

#include <malloc.h>

// GDI caches its fonts itself; the heap's free blocks go back, and the pages
// start-up touched leave the working set until they are needed again.
void FreeMemory::ReturnToSystem()
{
    _heapmin();
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
