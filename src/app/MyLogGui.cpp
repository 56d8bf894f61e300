/*
 * Shows a single log message in a modal box, which for an error also offers to copy the text.
 */
#include "app/MyLogGui.h"

#include "common/ClipboardText.h"
#include "common/Resources.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

void MyLogGui::DoShowSingleLogMessage(const wxString& message, const wxString& title, int style)
{
    wxWindow* parent = wxTheApp->GetTopWindow();
    if (style & wxICON_ERROR)
    {
        wxMessageDialog dlg(parent, message, title, style | wxOK | wxCANCEL | wxCANCEL_DEFAULT);
        dlg.SetIcons(Resources::IconBundle("programicon"));
        // "Copy" takes the affirmative place so that the harmless "OK" is the default.
        dlg.SetOKCancelLabels(wxID_COPY, wxID_OK);
        // The labels are swapped, not the results: wxID_OK comes from the button labelled "Copy",
        // while "OK" and closing the box both give wxID_CANCEL.
        if (dlg.ShowModal() == wxID_OK)
            ClipboardText::Put(message);
        return;
    }
    wxMessageDialog dlg(parent, message, title, style | wxOK);
    dlg.SetIcons(Resources::IconBundle("programicon"));
    dlg.ShowModal();
}
