#pragma once

#include <wx/string.h>

// Puts text on the system clipboard so that it outlives the program.
class ClipboardText
{
public:
    // False when the text is empty or the clipboard cannot be opened.
    static bool Put(const wxString& text);

    // Called once as the program ends: answers the requests for the text
    // that have reached it, then offers the text it still holds on the
    // clipboard to a clipboard manager, waiting at most timeoutMs for one to
    // take it. Returns at once where there is no manager or nothing to hand.
    static void HandOver(int timeoutMs);

    // Answers the requests for the text that have reached the program; the
    // last thing it does before it exits, once the toolkit has shut down.
    static void AnswerWaitingRequests();
};
