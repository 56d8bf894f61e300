#pragma once

#include <wx/app.h>
#include <wx/string.h>

class MainFrame;

class MainApp : public wxApp
{
public:
    MainApp();

    bool OnInit() override;
    int OnExit() override;
    wxAppTraits* CreateTraits() override;

    // Steps of start-up that name the program to the toolkit and choose the
    // language it speaks; tests run them too.
    void Identify();

    // The version line in the user's language.
    wxString VersionLine() const;

    const wxString m_name;
    const wxString m_vendor;
    const wxString m_version;
    const wxString m_webPage;
    const wxString m_copyright;
    const wxString m_licence;
    const wxString m_extraInfo;
    const wxString m_imageCredit;
};

wxDECLARE_APP(MainApp);
