#pragma once

#include <wx/gdicmn.h>

#include <memory>

class wxBitmap;
class wxColour;
class wxDC;
class wxImage;
class wxWindow;

// The off-screen picture a panel is painted from: an image of the panel's
// size in device pixels, drawn on through a DC that stays open for as long
// as the picture lives. Unlike a bitmap selected into a memory DC, it holds
// one copy of its pixels and reads back what was last drawn at any time.
class BufferSurface
{
public:
    // An empty picture (IsOk false) where either side is 0.
    BufferSurface(const wxSize& size, double scale);
    ~BufferSurface();
    BufferSurface(const BufferSurface&) = delete;
    BufferSurface& operator=(const BufferSurface&) = delete;

    bool IsOk() const;
    // Draws in the panel's units; only while IsOk.
    wxDC& Dc();
    wxSize Size() const { return m_size; }  // in the panel's units
    double Scale() const { return m_scale; }
    wxSize DeviceSize() const;
    void Fill(const wxColour& colour);
    // Puts a bitmap at (x, y), only within `clip`. Quicker than the DC's
    // own, which converts the bitmap's pixels anew at every call.
    void DrawBitmap(const wxBitmap& bitmap, int x, int y, const wxRect& clip);
    wxImage ToImage() const;  // every device pixel

    // Copies the picture into the window from inside its paint handler.
    void Paint(wxWindow& window) const;
    // Copies `rect` to the window on screen outside any paint, sparing the
    // toolkit's repaint of everything beneath it: now, or where a window
    // manager composes the screen, in the window's next frame. False when
    // the window is not on screen, and the caller then refreshes it.
    bool PaintNow(wxWindow& window, const wxRect& rect) const;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
    wxSize m_size;
    double m_scale;
};
