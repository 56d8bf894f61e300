#pragma once

// Gives the system back the memory start-up no longer needs. The splash
// fills the font caches and leaves the heap with free space that the
// running clock never uses again.
namespace FreeMemory
{
// Empties the font caches, then returns the heap's free pages.
void ReturnToSystem();
}
