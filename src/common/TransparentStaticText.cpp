/*
 * Creates the native label, then applies the vertical part of its alignment. The order matters:
 * AlignVertically may work on the native widget, which exists only once wxStaticText::Create has
 * succeeded.
 */
#include "common/TransparentStaticText.h"

// Creation by class name needs the default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxStaticText);

TransparentStaticText::TransparentStaticText(wxWindow* parent, wxWindowID id,
                                             const wxString& label, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, label, pos, size, style, name);
}

bool TransparentStaticText::Create(wxWindow* parent, wxWindowID id, const wxString& label,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
{
    if (!wxStaticText::Create(parent, id, label, pos, size, style, name))
        return false;
    AlignVertically(style);
    return true;
}
