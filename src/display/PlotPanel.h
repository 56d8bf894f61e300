#pragma once

#include "display/ScaledBitmapCache.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

// A panel drawn from an off-screen buffer of its client size. Owners rebuild
// the buffer, draw into it and refresh; painting only copies it to the screen.
// When the panel has been resized behind the owner's back, painting asks the
// parent to redraw by queuing wxID_REFRESH to it.
class PlotPanel : public wxPanel
{
public:
    explicit PlotPanel(wxWindow* parent);
    ~PlotPanel() override;

    virtual void CreateBuffer();
    void ClearBuffer(const wxColour& colour);
    void DrawBitmapScaled(const wxBitmap& bitmap, const wxRect& rect);
    // Whether the buffer still fits the window: its size, and its pixels per
    // unit, which change when the desktop's scaling does.
    bool BufferIsCurrent() const;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxMemoryDC* m_memDC;
    wxBitmap* m_bitmap;
    wxBrush* m_backgroundBrush;
    wxFont m_font;
    wxPen m_pen;
    wxBrush m_brush;

private:
    void ReleaseBuffer();

    // Smoothly scaled copies of the images drawn at the current cell sizes.
    ScaledBitmapCache m_scaled;
    int m_fontPixels;  // the height m_font was made for

    wxDECLARE_CLASS(PlotPanel);
    wxDECLARE_EVENT_TABLE();
};
