#pragma once

// Hands memory the program has freed back to the system. Start-up (the
// splash with its pictures and text) leaves the heap with free space that
// the running clock never uses again.
namespace HeapTrim
{
void ReleaseFreeMemory();
}
