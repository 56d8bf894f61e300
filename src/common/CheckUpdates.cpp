#include "common/CheckUpdates.h"

#include "common/VendorServer.h"
#include "common/logic/PointerScope.h"
#include "common/logic/VersionFile.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/url.h>

#include <memory>

CheckUpdates::CheckUpdates() : CheckUpdates(wxString::FromUTF8(VendorServer::VersionFile())) {}

CheckUpdates::CheckUpdates(const wxString& address)
    : m_address(address), m_timeout(0), m_url(nullptr), m_abandoned(false)
{
}

bool CheckUpdates::GetVersion(wxString name, wxString& version)
{
    const wxString address = m_address;
    wxLogDebug("%s\n", "URL:\n" + address);
    m_abandoned = false;

    wxURL url(address);
    if (url.GetError() != wxURL_NOERR)
    {
        ErrorMessageWxURL(url, address);
        return false;
    }
    if (m_timeout > 0)
        url.GetProtocol().SetTimeout(m_timeout);

    const PointerScope<wxURL> active(m_url, url);
    std::unique_ptr<wxInputStream> stream(url.GetInputStream());
    if (m_abandoned)
        return false;
    if (!stream || !stream->IsOk())
    {
        ErrorMessageWxURL(url, address);
        return false;
    }
    // The toolkit would read the body blocking, and fill each buffer before
    // returning it: a server that sends the version and then goes quiet
    // would hold the window for the whole timeout. Instead, wait for data as
    // the request did (the window alive) and take whatever has arrived.
    wxSocketBase& socket = url.GetProtocol();
    // A reply already complete may have closed the connection: its rest is
    // buffered, and a closed socket takes no new flags.
    if (socket.GetSocket() != static_cast<wxSOCKET_T>(-1))
        socket.SetFlags(wxSOCKET_NOWAIT);

    VersionFile file(name.utf8_string());
    char buffer[4096];
    bool more = true;
    while (more && !m_abandoned && !stream->Eof() && socket.WaitForRead())
    {
        const size_t got = stream->Read(buffer, sizeof buffer).LastRead();
        if (got == 0)
        {
            if (stream->GetLastError() != wxSTREAM_NO_ERROR || !socket.IsConnected())
                break;  // the end, or a read error
            continue;
        }
        more = file.Feed(std::string_view(buffer, got));
    }
    if (m_abandoned)
        return false;
    const std::optional<std::string> found = file.Finish();
    if (!found)
        return false;
    version = wxString::FromUTF8(*found);
    return !version.empty();
}

void CheckUpdates::ErrorMessageWxURL(const wxURL& url, wxString address)
{
    switch (url.GetError())
    {
        case wxURL_SNTXERR:
            wxLogError(_("Syntax error in the URL string: %s"), address);
            break;
        case wxURL_NOPROTO:
            wxLogError(_("Found no protocol which can get this URL: %s"), address);
            break;
        case wxURL_NOHOST:
            wxLogError(_("A valid host name is required for this protocol: %s"), address);
            break;
        case wxURL_NOPATH:
            wxLogError(_("A valid path is required for this protocol: %s"), address);
            break;
        case wxURL_CONNERR:
            wxLogError(_("Connection error: %s"), address);
            break;
        case wxURL_PROTOERR:
            wxLogError(_("An error occurred during negotiation: %s"), address);
            break;
        default:
            break;
    }
}

void CheckUpdates::Abandon()
{
    if (!m_url)
        return;
    m_abandoned = true;
    // Closing the connection wakes the wait in progress and fails any other.
    m_url->GetProtocol().Abort();
}
