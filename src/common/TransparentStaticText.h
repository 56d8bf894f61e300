#pragma once

#include <wx/stattext.h>

// A label that shows only its letters, in its own font, colour and
// alignment, over whatever its parent paints behind it.
//
// The native label does the drawing; what it may lack is vertical
// alignment, which Create applies from the alignment bits of the style.
class TransparentStaticText : public wxStaticText
{
public:
    TransparentStaticText() = default;
    TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0,
                          const wxString& name = wxStaticTextNameStr);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxString& name = wxStaticTextNameStr);

private:
    void AlignVertically(long style);

    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
};
