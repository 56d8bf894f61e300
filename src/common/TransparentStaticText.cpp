#include "common/TransparentStaticText.h"

#include <gtk/gtk.h>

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
    // The toolkit pins the text to the top whatever the style asks; a label
    // stretched by its sizer would otherwise not keep its block centred.
    float yalign = 0.0f;
    if (style & wxALIGN_CENTRE_VERTICAL)
        yalign = 0.5f;
    else if (style & wxALIGN_BOTTOM)
        yalign = 1.0f;
    if (GTK_IS_LABEL(GetHandle()))
        gtk_label_set_yalign(GTK_LABEL(GetHandle()), yalign);
    return true;
}
