#include "app/InputDevices.h"


// A Windows desktop always takes keyboard input, even with no keyboard
// plugged in (the touch keyboard, remote sessions); a pointer may be missing.
namespace InputDevices
{
bool Present()
{
    return true;
}
}  // namespace InputDevices
