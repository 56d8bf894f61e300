/*
 * Keeps a window's name and description in an accessible object of its own class, attached when a
 * setter first needs one. The setters only store the text; it is read later through GetName and
 * GetDescription.
 */
#include "common/Accessibility.h"

#include <wx/access.h>
#include <wx/string.h>
#include <wx/window.h>

// Screen readers read a window through its IAccessible: the toolkit's, told
// the name and the description. Nothing is announced on a change.
namespace
{
class NamedAccessible : public wxWindowAccessible
{
public:
    explicit NamedAccessible(wxWindow* window) : wxWindowAccessible(window) {}

    wxString name;
    wxString description;

    // The stored name answers only for the window itself; a child element, or a name still empty,
    // gets the toolkit's answer.
    wxAccStatus GetName(int childId, wxString* out) override
    {
        if (childId != wxACC_SELF || name.empty())
            return wxWindowAccessible::GetName(childId, out);
        *out = name;
        return wxACC_OK;
    }
    wxAccStatus GetDescription(int childId, wxString* out) override
    {
        if (childId != wxACC_SELF || description.empty())
            return wxWindowAccessible::GetDescription(childId, out);
        *out = description;
        return wxACC_OK;
    }
};

NamedAccessible* AccessibleOf(wxWindow* window)
{
    if (!window)
        return nullptr;
    // The cast gives null for no accessible or one of another class, and a new one takes its
    // place. One found is reused, so setting the description keeps the name. The window owns it.
    auto* accessible = dynamic_cast<NamedAccessible*>(window->GetAccessible());
    if (!accessible)
    {
        accessible = new NamedAccessible(window);
        window->SetAccessible(accessible);
    }
    return accessible;
}
}  // namespace

namespace Accessibility
{
void SetName(wxWindow* window, const wxString& name)
{
    if (NamedAccessible* accessible = AccessibleOf(window))
        accessible->name = name;
}

void SetDescription(wxWindow* window, const wxString& description)
{
    if (NamedAccessible* accessible = AccessibleOf(window))
        accessible->description = description;
}
}  // namespace Accessibility
