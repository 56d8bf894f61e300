#pragma once

#include <wx/string.h>

// Puts text on the system clipboard so that it outlives the program where
// the port can do that without blocking.
class ClipboardText
{
public:
    // False when the text is empty or the clipboard cannot be opened.
    static bool Put(const wxString& text);
};
