#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

// A panel whose whole background is a picture, drawn at its own size from
// the top-left corner or stretched over the panel. The owner assigns the two
// members and refreshes the panel itself.
class wxImagePanel : public wxPanel
{
public:
    explicit wxImagePanel(wxWindow* parent);
    ~wxImagePanel() override;

    wxBitmap m_backgroundBitmap;
    bool m_stretch;

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_CLASS(wxImagePanel);
};
