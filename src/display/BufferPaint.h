#pragma once

class wxBitmap;
class wxRect;
class wxWindow;

// Copies an off-screen buffer to a window from inside its paint handler.
namespace BufferPaint
{
void Copy(wxWindow& window, const wxBitmap& buffer);
// Copies `rect` of the buffer to the window on screen now, outside any
// paint, sparing the toolkit's repaint of everything beneath it; false when
// the window is not on screen, and the caller then refreshes it.
bool CopyNow(wxWindow& window, const wxBitmap& buffer, const wxRect& rect);
}
