#include "app/MainApp.h"

#include <wx/log.h>

// A release build's entry point: no assertion reports, no debug messages.
int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}

wxIMPLEMENT_APP_NO_MAIN(MainApp);
