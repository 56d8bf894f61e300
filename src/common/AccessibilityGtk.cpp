/*
 * Passes a window's name and description to ATK through the accessible object of its GTK widget,
 * which GTK owns.
 */
#include "common/Accessibility.h"

#include <wx/string.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace Accessibility
{
namespace
{
// Null for a null window or one without a widget; the setters then do nothing.
AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}
}  // namespace

void SetName(wxWindow* window, const wxString& name)
{
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_name(accessible, name.utf8_str());
}

void SetDescription(wxWindow* window, const wxString& description)
{
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_description(accessible, description.utf8_str());
}
}  // namespace Accessibility
