#pragma once

// Hands memory back to the system once start-up is over. Start-up (the
// splash with its pictures and text) leaves the heap with free space, and
// the program's own code and pictures resident, that the running clock
// never uses again.
namespace HeapTrim
{
void ReleaseFreeMemory();
}
