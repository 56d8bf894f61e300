#include "common/ClipboardText.h"

#include <wx/clipbrd.h>

bool ClipboardText::Put(const wxString& text)
{
    if (text.empty() || !wxTheClipboard->Open())
        return false;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
#ifndef __WXGTK__
    // On GTK this blocks for seconds under a clipboard manager, which keeps
    // the text by itself anyway.
    wxTheClipboard->Flush();
#endif
    return true;
}
