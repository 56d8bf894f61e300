#pragma once

// Whether the display has a keyboard or pointer at all. A headless
// compositor may have neither: the toolkit's modal loop then fails, and
// nobody could answer a dialog there anyway.
namespace InputDevices
{
bool Present();
}
