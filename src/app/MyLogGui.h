#pragma once

#include <wx/log.h>

// Shows a single error with a "Copy" button, so the user can paste the
// message into a report.
class MyLogGui : public wxLogGui
{
protected:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title,
                                int style) override;
};
