#pragma once

#include <vector>

class wxTopLevelWindow;

// A window's icon for the window manager, in each size drawn (XPM pictures).
// Handed to GTK as they are, instead of through the toolkit, which keeps two
// more copies of every size, and for a dialog even after it is gone.
namespace WindowIcons
{
void Set(wxTopLevelWindow* window, const std::vector<const char* const*>& pictures);
}
