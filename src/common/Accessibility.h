#pragma once

class wxString;
class wxWindow;

// What assistive technology (a screen reader) is told about a window that
// draws its own content. A change is only there to be read: nothing in it
// asks for the change to be spoken.
namespace Accessibility
{
void SetName(wxWindow* window, const wxString& name);
void SetDescription(wxWindow* window, const wxString& description);
}  // namespace Accessibility
