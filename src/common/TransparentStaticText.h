#pragma once

#include <wx/stattext.h>

// A label that shows only its letters, in its own font, colour and
// alignment, over whatever its parent paints behind it.
//
// GTK's native label already draws with no background of its own (and a
// wxStaticText subclass never receives paint events there), so the native
// label does the drawing; what it lacks is vertical alignment, which Create
// applies from the alignment bits of the style.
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
    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
};
