#pragma once

class wxBitmap;
class wxWindow;

// Copies an off-screen buffer to a window from inside its paint handler.
namespace BufferPaint
{
void Copy(wxWindow& window, const wxBitmap& buffer);
}
