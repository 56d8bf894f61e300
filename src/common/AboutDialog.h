#pragma once

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <memory>

class TransparentStaticText;
class wxButton;
class wxImagePanel;

// The About box; at start-up it also stands for a second as the splash screen.
class AboutDialog : public wxDialog
{
public:
    AboutDialog(wxWindow* parent, const wxString& name, const wxString& versionLine,
                const wxString& copyright, const wxString& licence, const wxString& extraBuild,
                const wxString& imageCredit);
    ~AboutDialog() override;

    // Set by the creator before showing: no OK button, centred on the
    // screen, closes itself after a second.
    bool m_splashMode;

    // How long the splash stays.
    static const int kSplashMs = 1000;

private:
    // The tests' one way in (tests/inproc/AboutDialogTestAccess.h): they
    // look at the texts, the picture and the button, and at the splash's
    // timer.
    friend class AboutDialogTestAccess;

    TransparentStaticText* m_versionLabel;
    TransparentStaticText* m_copyrightLabel;
    TransparentStaticText* m_licenceLabel;
    TransparentStaticText* m_buildLabel;
    wxImagePanel* m_imagePanel;
    std::unique_ptr<wxTimer> m_splashTimer;  // gone once it has fired
    wxButton* m_okButton;

    wxString m_buildString;
    wxString m_versionString;
    wxString m_copyrightString;
    wxString m_licenceString;
    wxString m_creditString;

    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSplashTimer(wxTimerEvent& event);

    wxDECLARE_EVENT_TABLE();
};
