#pragma once

#include "display/BufferSurface.h"
#include "display/ScaledBitmapCache.h"
#include "display/logic/TubeCells.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include <functional>
#include <memory>
#include <vector>

// A panel drawn from an off-screen buffer of its client size. Owners draw
// into the buffer and refresh; painting only copies it to the screen. The
// buffer is kept while the panel's size and scale hold, so owners redraw only
// what changed. When the panel has been resized behind the owner's back,
// painting asks the parent to redraw by queuing wxID_REFRESH to it.
class PlotPanel : public wxPanel
{
public:
    explicit PlotPanel(wxWindow* parent);
    ~PlotPanel() override;

    // A scope of drawing into the buffer: what DrawCells changed reaches the
    // screen when the last one closes. Drawings nest; the drawing operations
    // open their own.
    class Drawing
    {
    public:
        explicit Drawing(PlotPanel& panel);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        PlotPanel& m_panel;
    };

    // The picture for each glyph of a row of tube cells.
    using Pictures = std::function<const wxBitmap&(int glyph)>;

    virtual void CreateBuffer();
    void ClearBuffer(const wxColour& colour);
    void DrawBitmapScaled(const wxBitmap& bitmap, const wxRect& rect);
    // Whether the buffer still fits the window: its size, and its pixels per
    // unit, which change when the desktop's scaling does.
    bool BufferIsCurrent() const;
    // The buffer's size in the panel's units, as laid out against; 0 x 0 when it holds no image.
    wxSize BufferSize() const { return m_buffer ? m_buffer->Size() : wxSize(); }

    // Brings the buffer to show `cells`. After a new buffer, a ClearBuffer or
    // ForgetCells, or when the cells are laid out anew, it clears the buffer
    // to `background`, draws every cell and returns true: the caller then
    // draws what goes over the cells and refreshes the panel. Otherwise it
    // draws only the cells whose glyph changed, each only where it shows in
    // the finished picture and `inset` pixels clear of the buffer's edges,
    // refreshes just those areas (or, after ShowChangesNow, copies them to
    // the screen at once) and returns false. Either happens when the last
    // open Drawing closes.
    bool DrawCells(const std::vector<TubeCell>& cells, const Pictures& pictures, int inset,
                   const wxColour& background);
    // The next DrawCells draws everything.
    void ForgetCells() { m_drawn.clear(); }
    // Whether DrawCells puts changed cells on screen at once instead of
    // refreshing them: cheaper for a display redrawn many times a second.
    void ShowChangesNow(bool now) { m_showChangesNow = now; }

protected:
    // The buffer's text font, for its height; made at the first call and set
    // on m_memDC from then on. Call it before drawing text.
    const wxFont& TextFont();

    // Draws on the buffer; null while there is none.
    wxDC* m_memDC;
    wxPen m_pen;
    wxBrush m_brush;

private:
    // The tests' one way in (tests/inproc/PlotPanelTestAccess.h): they read
    // the buffer, the font and the background brush, and the benchmark
    // draws on the buffer as the toolkit would.
    friend class PlotPanelTestAccess;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    void ReleaseBuffer();
    // Refreshes or copies to the screen what DrawCells changed.
    void ShowChanged();
    bool DrawCellsInto(const std::vector<TubeCell>& cells, const Pictures& pictures, int inset,
                       const wxColour& background, std::vector<wxRect>& changed);
    // Scales the bitmap to `rect` and puts it there, only within `clip`.
    void DrawScaledWithin(const wxBitmap& bitmap, const wxRect& rect, const wxRect& clip);

    std::unique_ptr<BufferSurface> m_buffer;
    wxBrush* m_backgroundBrush;
    wxFont m_font;
    // Smoothly scaled copies of the images drawn at the current cell sizes.
    ScaledBitmapCache m_scaled;
    int m_fontPixels;  // the height m_font was made for; 0 before the first text
    int m_drawings;    // open Drawing scopes
    std::vector<TubeCell> m_drawn;  // what the buffer shows, cell by cell
    int m_drawnInset;
    std::vector<wxRect> m_changed;  // drawn, not yet on screen
    bool m_showChangesNow;

    wxDECLARE_CLASS(PlotPanel);
    wxDECLARE_EVENT_TABLE();
};
