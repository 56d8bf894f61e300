#include "display/PlotPanel.h"

#include <wx/dcclient.h>

#include <algorithm>

wxIMPLEMENT_CLASS(PlotPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PlotPanel, wxPanel)
    EVT_ERASE_BACKGROUND(PlotPanel::OnEraseBackground)
    EVT_PAINT(PlotPanel::OnPaint)
wxEND_EVENT_TABLE()

PlotPanel::PlotPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      m_memDC(nullptr),
      m_bitmap(nullptr),
      m_backgroundBrush(nullptr),
      m_fontPixels(0)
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
    if (m_memDC)
        m_memDC->SelectObject(wxNullBitmap);
    delete m_bitmap;
    m_bitmap = nullptr;
    delete m_memDC;
    m_memDC = nullptr;
}

void PlotPanel::CreateBuffer()
{
    ReleaseBuffer();

    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    m_bitmap = new wxBitmap();
    // A zero-sized bitmap cannot be created; it stays empty and the buffer reads 0 x 0.
    // On a scaled display the buffer holds every device pixel, while the DC
    // keeps working in the window's logical units, so layouts do not change.
    if (width > 0 && height > 0)
        m_bitmap->CreateWithDIPSize(wxSize(width, height), GetContentScaleFactor());

    m_memDC = new wxMemoryDC();
    if (m_bitmap->IsOk())
        m_memDC->SelectObject(*m_bitmap);
    // On GTK a memory DC only becomes usable once a bitmap is selected.
    if (!m_memDC->IsOk())
        return;
    m_memDC->SetBackground(*wxWHITE_BRUSH);
    m_memDC->Clear();
    m_memDC->SetMapMode(wxMM_TEXT);

    const wxSize size = m_memDC->GetSize();
    m_pen = *wxBLACK_PEN;
    m_pen.SetJoin(wxJOIN_ROUND);
    m_pen.SetStyle(wxPENSTYLE_SOLID);
    m_memDC->SetPen(m_pen);
    m_brush = *wxWHITE_BRUSH;
    m_memDC->SetBrush(m_brush);
    m_memDC->SetTextForeground(*wxBLACK);
    m_memDC->SetBackgroundMode(wxTRANSPARENT);

    // Looking a font up is as dear as the drawing: only when its size changes.
    const int fontPixels = std::max(4, (size.y - 1) / 50);
    if (fontPixels != m_fontPixels)
    {
        m_font = wxFont(wxSize(0, fontPixels), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                        wxFONTWEIGHT_NORMAL, false, "Arial");
        m_fontPixels = fontPixels;
    }
    m_memDC->SetFont(m_font);
}

void PlotPanel::ClearBuffer(const wxColour& colour)
{
    delete m_backgroundBrush;
    m_backgroundBrush = new wxBrush(colour, wxBRUSHSTYLE_SOLID);
    if (!m_memDC || !m_memDC->IsOk())
        return;
    m_memDC->SetBackground(*m_backgroundBrush);
    m_memDC->Clear();
}

void PlotPanel::DrawBitmapScaled(const wxBitmap& bitmap, const wxRect& rect)
{
    if (!m_memDC || !m_memDC->IsOk() || !bitmap.IsOk() || rect.width <= 0 || rect.height <= 0)
        return;
    const wxBitmap& scaled = m_scaled.Get(bitmap, rect.GetSize(), m_bitmap->GetScaleFactor());
    if (!scaled.IsOk())
        return;
    m_memDC->DrawBitmap(scaled, rect.x, rect.y, false);
}

bool PlotPanel::BufferIsCurrent() const
{
    if (!m_memDC || m_memDC->GetSize() != GetClientSize())
        return false;
    return !m_bitmap->IsOk() || m_bitmap->GetScaleFactor() == GetContentScaleFactor();
}

void PlotPanel::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    if (!m_memDC)
        return;
    const wxSize buffer = m_memDC->GetSize();
    if (buffer.x > 0 && buffer.y > 0)
        dc.Blit(0, 0, buffer.x, buffer.y, m_memDC, 0, 0, wxCOPY, false);

    if (!BufferIsCurrent() && GetParent())
        GetParent()->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_REFRESH));
}

void PlotPanel::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
    // Never erased: the paint handler covers the panel from the buffer.
}
