#pragma once

#include <wx/string.h>

class wxURL;

// Asks the vendor's version file which version of a program is current.
// Nothing is kept from one check to the next.
//
// The download waits on the GUI thread while the event loop keeps running,
// so a handler run meanwhile (closing the window, say) may Abandon() it.
class CheckUpdates
{
public:
    CheckUpdates();                                // the vendor's version file
    explicit CheckUpdates(const wxString& address);

    // The version listed for name. When false, version is not to be used.
    bool GetVersion(wxString name, wxString& version);
    // Logs the error a failed download left in url; nothing if there is none.
    static void ErrorMessageWxURL(const wxURL& url, wxString address);

    // Ends a download in progress as soon as control returns to it; that
    // check then finds nothing and reports nothing.
    void Abandon();
    bool Abandoned() const { return m_abandoned; }

    // Seconds to wait for the server; the toolkit's own wait unless set.
    void SetTimeout(long seconds) { m_timeout = seconds; }

private:
    wxString m_address;
    long m_timeout;
    wxURL* m_url;  // only while GetVersion runs
    bool m_abandoned;
};
