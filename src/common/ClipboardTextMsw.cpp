#include "common/ClipboardText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

// Flushed, the text stays on Windows' clipboard after the program ends:
// Windows keeps it, no clipboard manager is needed.
bool ClipboardText::Put(const wxString& text)
{
    if (text.empty() || !wxTheClipboard->Open())
        return false;
    const bool put = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return put && wxTheClipboard->Flush();
}

void ClipboardText::HandOver(int)
{
}

void ClipboardText::AnswerWaitingRequests()
{
}
