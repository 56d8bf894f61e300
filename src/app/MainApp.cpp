/*
 * Starts the program and ends it. The toolkit calls OnInit, which names the program, opens the
 * first clock hidden, may hold it behind a modal splash, and then shows the clocks. Returning true
 * lets the event loop run; OnExit follows once that loop has ended.
 */
#include "app/MainApp.h"

#include "app/ClockSet.h"
#include "app/FreeMemory.h"
#include "app/InputDevices.h"
#include "app/MainFrame.h"
#include "app/MyAppTraits.h"
#include "app/MessageCatalogs.h"
#include "common/AboutDialog.h"
#include "common/ClipboardText.h"
#include "common/ProgramText.h"

#include <wx/convauto.h>
#include <wx/log.h>

namespace
{
const int kClipboardHandOverMs = 500;
}  // namespace

MainApp::MainApp()
    : m_name(ProgramText::Name()),
      m_vendor(ProgramText::Vendor()),
      m_version(ProgramText::Version()),
      m_webPage(ProgramText::WebPage()),
      m_copyright(ProgramText::Copyright()),
      m_licence(ProgramText::Licence()),
      m_extraInfo(ProgramText::ExtraInfo()),
      m_imageCredit(ProgramText::ImageCredit())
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
    return ProgramText::VersionLine();
}

bool MainApp::OnInit()
{
    // Comes before the first clock, whose constructor may already show translated messages.
    Identify();

    m_clocks = std::make_unique<ClockSet>();
    MainFrame* frame = m_clocks->Open();
    SetTopWindow(frame);
    // Messages logged while the clock was opened appear now, not at the first idle time.
    wxLog::FlushActive();

    if (InputDevices::Present())
    {
        AboutDialog splash(frame, m_name, VersionLine(), m_copyright, m_licence, m_extraInfo,
                           m_imageCredit);
        splash.m_splashMode = true;
        // Runs its own event loop: start-up waits here until the dialog closes.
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
    // The toolkit owns the returned object and deletes it.
    return new MyAppTraits();
}
