#include "app/MainApp.h"

#include "app/ClockSet.h"
#include "app/FreeMemory.h"
#include "app/InputDevices.h"
#include "app/MainFrame.h"
#include "app/MyAppTraits.h"
#include "common/logic/ProgramIdentity.h"
#include "app/MessageCatalogs.h"
#include "common/AboutDialog.h"
#include "common/ClipboardText.h"
#include "common/VendorServer.h"

#include <wx/convauto.h>
#include <wx/log.h>

namespace
{
const int kClipboardHandOverMs = 500;
}  // namespace

MainApp::MainApp()
    : m_name(ProgramIdentity::Name()),
      m_vendor(ProgramIdentity::Vendor()),
      m_version(ProgramIdentity::Version()),
      m_webPage(wxString::FromUTF8(VendorServer::ProductPage())),
      m_copyright(wxString::FromUTF8("Copyright \xC2\xA9 2026 Korvel Software")),
      m_licence(wxTRANSLATE("This program is free software.\nUse it, copy it and share it freely.")),
      m_extraInfo(""),
      m_imageCredit(wxTRANSLATE("Digit images rendered by the GlimClock tube generator"))
{
}

MainApp::~MainApp() = default;

void MainApp::Identify()
{
    wxConvAuto::SetFallbackEncoding(wxFONTENCODING_UTF8);
    SetVendorName(m_vendor);
    SetVendorDisplayName(m_vendor);
    SetAppName(m_name);
    SetAppDisplayName(m_name);
    MessageCatalogs::Install(MessageCatalogs::CatalogFolders());
}

wxString MainApp::VersionLine() const
{
    // TRANSLATORS: the program's name and its version number.
    return wxString::Format(_("%s version %s"), m_name, m_version);
}

bool MainApp::OnInit()
{
    Identify();

    m_clocks = std::make_unique<ClockSet>();
    MainFrame* frame = m_clocks->Open();
    SetTopWindow(frame);
    wxLog::FlushActive();

    if (InputDevices::Present())
    {
        AboutDialog splash(frame, m_name, VersionLine(), m_copyright, m_licence, m_extraInfo,
                           m_imageCredit);
        splash.m_splashMode = true;
        splash.ShowModal();
    }

    m_clocks->Show();
    // After the first drawing, which is queued before this.
    CallAfter([] { FreeMemory::ReturnToSystem(); });
    return true;
}

int MainApp::OnExit()
{
    // Copied text stays on the clipboard only if a clipboard manager takes it
    // now; one that does not answer must not keep the program from ending.
    ClipboardText::HandOver(kClipboardHandOverMs);
    return wxApp::OnExit();
}

wxAppTraits* MainApp::CreateTraits()
{
    return new MyAppTraits();
}
