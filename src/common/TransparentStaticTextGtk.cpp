#include "common/TransparentStaticText.h"

#include <gtk/gtk.h>

// GTK's label already draws with no background of its own (and a
// wxStaticText subclass never receives paint events there), but it pins the
// text to the top whatever the style asks; a label stretched by its sizer
// would otherwise not keep its block centred.
void TransparentStaticText::AlignVertically(long style)
{
    float yalign = 0.0f;
    if (style & wxALIGN_CENTRE_VERTICAL)
        yalign = 0.5f;
    else if (style & wxALIGN_BOTTOM)
        yalign = 1.0f;
    if (GTK_IS_LABEL(GetHandle()))
        gtk_label_set_yalign(GTK_LABEL(GetHandle()), yalign);
}
