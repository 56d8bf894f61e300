#include "display/PlotPanel.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>

wxIMPLEMENT_CLASS(PlotPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PlotPanel, wxPanel)
    EVT_ERASE_BACKGROUND(PlotPanel::OnEraseBackground)
    EVT_PAINT(PlotPanel::OnPaint)
wxEND_EVENT_TABLE()

PlotPanel::Drawing::Drawing(PlotPanel& panel) : m_panel(panel)
{
    ++m_panel.m_drawings;
}

PlotPanel::Drawing::~Drawing()
{
    // Once, when a whole drawing is done, rather than tube by tube.
    if (--m_panel.m_drawings == 0)
        m_panel.ShowChanged();
}

PlotPanel::PlotPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      m_memDC(nullptr),
      m_backgroundBrush(nullptr),
      m_fontPixels(0),
      m_drawings(0),
      m_drawnInset(0),
      m_showChangesNow(false)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Explicit attributes spare every paint DC a walk up the window tree.
    SetFont(*wxNORMAL_FONT);
    SetForegroundColour(*wxBLACK);
    SetBackgroundColour(*wxBLACK);
    CreateBuffer();
}

PlotPanel::~PlotPanel()
{
    ReleaseBuffer();
    delete m_backgroundBrush;
    m_backgroundBrush = nullptr;
}

void PlotPanel::ReleaseBuffer()
{
    m_memDC = nullptr;
    m_buffer.reset();
    m_drawn.clear();
    m_changed.clear();
}

void PlotPanel::CreateBuffer()
{
    ReleaseBuffer();

    // A zero-sized buffer cannot be made; it stays empty and reads 0 x 0.
    // On a scaled display the buffer holds every device pixel, while the DC
    // keeps working in the window's logical units, so layouts do not change.
    m_buffer = std::make_unique<BufferSurface>(GetClientSize(), GetContentScaleFactor());
    if (!m_buffer->IsOk())
        return;
    m_memDC = &m_buffer->Dc();
    m_buffer->Fill(*wxWHITE);
    m_memDC->SetMapMode(wxMM_TEXT);

    m_pen = *wxBLACK_PEN;
    m_pen.SetJoin(wxJOIN_ROUND);
    m_pen.SetStyle(wxPENSTYLE_SOLID);
    m_memDC->SetPen(m_pen);
    m_brush = *wxWHITE_BRUSH;
    m_memDC->SetBrush(m_brush);
    m_memDC->SetTextForeground(*wxBLACK);
    m_memDC->SetBackgroundMode(wxTRANSPARENT);

    // The clock's own drawings use no text: the font is made once text is.
    if (m_font.IsOk())
        TextFont();
}

const wxFont& PlotPanel::TextFont()
{
    // Making a font of a pixel height loads fonts and measures them at
    // several sizes: only when the height changes.
    const int fontPixels = std::max(4, (BufferSize().y - 1) / 50);
    if (fontPixels != m_fontPixels)
    {
        m_font = wxFont(wxSize(0, fontPixels), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                        wxFONTWEIGHT_NORMAL, false, "Arial");
        m_fontPixels = fontPixels;
    }
    if (m_memDC)
        m_memDC->SetFont(m_font);
    return m_font;
}

void PlotPanel::ClearBuffer(const wxColour& colour)
{
    delete m_backgroundBrush;
    m_backgroundBrush = new wxBrush(colour, wxBRUSHSTYLE_SOLID);
    m_drawn.clear();
    Drawing drawing(*this);
    if (!m_memDC || !m_memDC->IsOk())
        return;
    m_memDC->SetBackground(*m_backgroundBrush);
    m_buffer->Fill(colour);
}

void PlotPanel::DrawBitmapScaled(const wxBitmap& bitmap, const wxRect& rect)
{
    Drawing drawing(*this);
    if (!m_memDC || !m_memDC->IsOk())
        return;
    DrawScaledWithin(bitmap, rect, rect);
}

void PlotPanel::DrawScaledWithin(const wxBitmap& bitmap, const wxRect& rect, const wxRect& clip)
{
    if (!bitmap.IsOk() || rect.width <= 0 || rect.height <= 0)
        return;
    const wxBitmap& scaled = m_scaled.Get(bitmap, rect.GetSize(), m_buffer->Scale());
    if (scaled.IsOk())
        m_buffer->DrawBitmap(scaled, rect.x, rect.y, clip);
}

bool PlotPanel::DrawCells(const std::vector<TubeCell>& cells, const Pictures& pictures, int inset,
                          const wxColour& background)
{
    Drawing drawing(*this);
    return DrawCellsInto(cells, pictures, inset, background, m_changed);
}

void PlotPanel::ShowChanged()
{
    for (const wxRect& rect : m_changed)
        if (!m_showChangesNow || !m_buffer || !m_buffer->PaintNow(*this, rect))
            RefreshRect(rect, false);
    m_changed.clear();
}

bool PlotPanel::DrawCellsInto(const std::vector<TubeCell>& cells, const Pictures& pictures,
                              int inset, const wxColour& background, std::vector<wxRect>& changed)
{
    Drawing drawing(*this);
    if (m_drawn.empty() || inset != m_drawnInset || !TubeCells::SameLayout(m_drawn, cells))
    {
        ClearBuffer(background);
        for (const TubeCell& cell : cells)
            DrawBitmapScaled(pictures(cell.glyph),
                             wxRect(cell.x, cell.y, cell.width, cell.height));
        m_drawn = cells;
        m_drawnInset = inset;
        return true;
    }
    if (!m_memDC || !m_memDC->IsOk())
        return false;
    const TubeArea inside{inset, inset, BufferSize().x - 2 * inset, BufferSize().y - 2 * inset};
    for (const size_t i : TubeCells::ToDraw(m_drawn, cells))
    {
        const TubeArea a = TubeCells::Showing(cells, i, inside);
        if (a.Empty())
            continue;
        const wxRect showing(a.x, a.y, a.width, a.height);
        const TubeCell& cell = cells[i];
        DrawScaledWithin(pictures(cell.glyph), wxRect(cell.x, cell.y, cell.width, cell.height),
                         showing);
        changed.push_back(showing);
    }
    m_drawn = cells;
    return false;
}

bool PlotPanel::BufferIsCurrent() const
{
    if (!m_buffer || BufferSize() != GetClientSize())
        return false;
    return !m_buffer->IsOk() || m_buffer->Scale() == GetContentScaleFactor();
}

void PlotPanel::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Painting is clipped to what was invalidated, so only that much is copied.
    if (!m_buffer)
        return;
    m_buffer->Paint(*this);

    if (!BufferIsCurrent() && GetParent())
        GetParent()->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_REFRESH));
}

void PlotPanel::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
    // Never erased: the paint handler covers the panel from the buffer.
}
