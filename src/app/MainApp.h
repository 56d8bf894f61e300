#pragma once

#include <wx/app.h>
#include <wx/string.h>

#include <memory>

class ClockSet;

class MainApp : public wxApp
{
public:
    MainApp();
    ~MainApp() override;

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

private:
    // Outlives the clock windows, which the toolkit destroys last.
    std::unique_ptr<ClockSet> m_clocks;
};

wxDECLARE_APP(MainApp);
