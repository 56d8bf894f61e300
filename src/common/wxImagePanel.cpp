/*
 * Paints the panel from its bitmap; the constructor connects OnPaint, which reads both public
 * members afresh at each paint.
 */
#include "common/wxImagePanel.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

wxIMPLEMENT_CLASS(wxImagePanel, wxPanel);

wxImagePanel::wxImagePanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              wxGetTranslation("ImagePanel")),
      m_backgroundBitmap(wxNullBitmap),
      m_stretch(false)
{
    Bind(wxEVT_PAINT, &wxImagePanel::OnPaint, this);
}

wxImagePanel::~wxImagePanel() = default;

void wxImagePanel::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Created even when there is no picture, because wxWidgets requires a paint DC in every paint
    // handler.
    wxPaintDC dc(this);
    dc.Clear();
    if (!m_backgroundBitmap.IsOk())
        return;
    const int width = m_backgroundBitmap.GetWidth();
    const int height = m_backgroundBitmap.GetHeight();
    // A picture with no extent cannot be scaled to anything: it is drawn as it is.
    if (m_stretch && width > 0 && height > 0)
    {
        const wxSize size = GetSize();
        // Each side scales by itself: a 200x100 picture in a 400x300 panel gets 2.0 and 3.0.
        dc.SetUserScale(static_cast<double>(size.x) / width, static_cast<double>(size.y) / height);
    }
    dc.DrawBitmap(m_backgroundBitmap, 0, 0, false);
    dc.SetUserScale(1.0, 1.0);
}
