#include "app/MainApp.h"

#include <wx/log.h>

#include <gdk/gdk.h>

// A release build's entry point: no assertion reports, no debug messages.
int main(int argc, char** argv)
{
    // Keeping above other windows, restoring the position and changing the
    // frame only work through X11, which Wayland desktops offer as XWayland.
    // Where only Wayland is there, start on it all the same.
    gdk_set_allowed_backends("x11,*");
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}

wxIMPLEMENT_APP_NO_MAIN(MainApp);
