#include "app/ModalDialogs.h"

#include <wx/dialog.h>

#include <gtk/gtk.h>

bool ModalDialogs::CloseNative(wxDialog* dialog)
{
    GtkWidget* widget = static_cast<GtkWidget*>(dialog->GetHandle());
    if (!widget || !GTK_IS_DIALOG(widget))
        return false;
    // What closing it from the window manager would answer.
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    return true;
}
