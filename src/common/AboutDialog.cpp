#include "common/AboutDialog.h"

#include "common/Resources.h"
#include "common/WindowIcons.h"
#include "common/TransparentStaticText.h"
#include "common/VendorServer.h"
#include "common/wxImagePanel.h"
#include "common/logic/SystemName.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace
{
// Defined above the event table that reads it: within one source file such statics are initialised
// in the order they are defined.
const int ID_SPLASH_TIMER = wxNewId();

const char* const kStaticText = "staticText";
const char* const kStaticBitmap = "staticBitmap";

// Settled when the program is compiled, so it names the build's target and not the machine: a
// 32-bit x86 build says "x86" on a 64-bit system too.
const char* ArchitectureWord()
{
#if defined(__x86_64__)
    return "x64";
#elif defined(__aarch64__)
    return "arm64";
#elif defined(__i386__)
    return "x86";
#elif defined(__arm__)
    return "arm";
#else
    return "unknown";
#endif
}

// The face is asked for by name; where it is not installed the toolkit
// falls back to another sans-serif one.
wxFont LabelFont(int points, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, "MS Sans Serif");
}

// A style passed in replaces the default, so callers that want centred text name
// wxTRANSPARENT_WINDOW again. The parent window owns the label.
TransparentStaticText* Label(wxWindow* parent, const wxString& text, const wxColour& colour,
                             const wxFont& font, long style = wxTRANSPARENT_WINDOW)
{
    auto* label = new TransparentStaticText(parent, wxID_ANY, text, wxDefaultPosition,
                                            wxDefaultSize, style, kStaticText);
    label->SetForegroundColour(colour);
    label->SetFont(font);
    return label;
}

wxStaticBitmap* Picture(wxWindow* parent, const char* resource, const wxSize& minSize)
{
    auto* bitmap = new wxStaticBitmap(parent, wxID_ANY, Resources::BitmapBundle(resource),
                                      wxDefaultPosition, wxDefaultSize, 0, kStaticBitmap);
    bitmap->SetMinSize(minSize);
    return bitmap;
}
}  // namespace

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_INIT_DIALOG(AboutDialog::OnInitDialog)
    EVT_TIMER(ID_SPLASH_TIMER, AboutDialog::OnSplashTimer)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, const wxString& name, const wxString& versionLine,
                         const wxString& copyright, const wxString& licence,
                         const wxString& extraBuild, const wxString& imageCredit)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_splashMode(false),
      m_versionLabel(nullptr),
      m_copyrightLabel(nullptr),
      m_licenceLabel(nullptr),
      m_buildLabel(nullptr),
      m_imagePanel(nullptr),
      m_okButton(nullptr),
      m_buildString("  " +
                    wxString::Format(_("Build: %s"), wxString(SystemName::Word()) + "-unicode-" +
                                                       ArchitectureWord()) +
                    extraBuild),
      m_versionString(wxGetTranslation(versionLine)),
      m_copyrightString(copyright),
      m_licenceString(wxGetTranslation(licence)),
      m_creditString(wxGetTranslation(imageCredit))
{
    // Needs the text members, which the initialiser list has filled by now.
    CreateControls();
    WindowIcons::Set(this, Resources::IconPictures("programicon"));
    SetTitle(wxString::Format(_("About %s..."), name));
    // The dialog is the timer's owner, so the tick arrives through the event table under this id.
    m_splashTimer = std::make_unique<wxTimer>(this, ID_SPLASH_TIMER);
}

// A splash timer still running is destroyed with the dialog, which stops it, so no tick comes for
// a dialog that is gone.
AboutDialog::~AboutDialog() = default;

void AboutDialog::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    m_imagePanel = new wxImagePanel(this);
    wxImagePanel* panel = m_imagePanel;
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);

    // No fixed row count and two columns: the four items added below fill two rows, the icon
    // beside version and build, the logo beside the vendor's lines.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);

    grid->Add(Picture(panel, "programiconbmp", wxSize(32, 32)), 0, wxALL | wxALIGN_CENTRE, 15);
    auto* versionBox = new wxBoxSizer(wxVERTICAL);
    m_versionLabel = Label(panel, m_versionString, wxColour(255, 255, 0),
                           LabelFont(10, wxFONTWEIGHT_BOLD));
    versionBox->Add(m_versionLabel, 0, wxTOP, 5);
    m_buildLabel = Label(panel, m_buildString, wxColour(200, 200, 0),
                         LabelFont(6, wxFONTWEIGHT_NORMAL));
    versionBox->Add(m_buildLabel, 0, wxTOP, 4);
    grid->Add(versionBox, 0, wxALL, 10);

    grid->Add(Picture(panel, "vendorlogo", wxSize(60, 62)), 0,
              wxALIGN_CENTRE_HORIZONTAL | wxLEFT | wxRIGHT, 20);
    const wxColour vendorBlue(0, 128, 255);
    const wxFont small = LabelFont(8, wxFONTWEIGHT_NORMAL);
    auto* vendorBox = new wxBoxSizer(wxVERTICAL);
    vendorBox->Add(Label(panel, _("by KORVEL SOFTWARE"), vendorBlue, small), 0, wxBOTTOM, 5);
    vendorBox->Add(Label(panel, wxString::FromUTF8(VendorServer::Host()), vendorBlue, small), 0, wxBOTTOM, 5);
    m_copyrightLabel = Label(panel, m_copyrightString, vendorBlue, small);
    vendorBox->Add(m_copyrightLabel, 0, wxBOTTOM, 0);
    grid->Add(vendorBox, 1, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM | wxLEFT | wxRIGHT, 15);

    panelSizer->Add(grid, 0, wxALIGN_CENTRE_VERTICAL | wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxRIGHT,
                    10);

    if (!m_creditString.empty())
        panelSizer->Add(Label(panel, m_creditString, vendorBlue, small,
                              wxTRANSPARENT_WINDOW | wxALIGN_CENTRE),
                        1, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, 5);

    m_licenceLabel = Label(panel, m_licenceString, wxColour(0, 187, 85), small,
                           wxTRANSPARENT_WINDOW | wxALIGN_CENTRE);
    panelSizer->Add(m_licenceLabel, 1, wxEXPAND | wxALL, 10);

    // With wxID_OK an empty label gives the toolkit's stock text, and wxDialog closes itself on
    // the press without a handler here.
    m_okButton = new wxButton(panel, wxID_OK, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(m_okButton);
    buttons->Realize();
    panelSizer->Add(buttons, 1, wxALL | wxALIGN_CENTRE, 10);

    panel->m_backgroundBitmap = Resources::Bitmap("aboutback");
    panel->m_stretch = true;
    panel->Refresh();

    // Sized from the inside out: the panel is fitted to its contents first, then the dialog to the
    // panel.
    panel->SetSizer(panelSizer);
    panel->Layout();
    panelSizer->Fit(panel);

    mainSizer->Add(panel, 1, wxEXPAND | wxALL, 0);
    SetSizer(mainSizer);
    Layout();
    mainSizer->Fit(this);
}

void AboutDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Read here and not in the constructor, because the creator sets the flag on the finished
    // object.
    if (m_splashMode)
    {
        m_okButton->Show(false);
        Centre(wxBOTH | wxCENTRE_ON_SCREEN);
        if (m_splashTimer)
            m_splashTimer->StartOnce(kSplashMs);
    }
    // Lets the toolkit's own handling of the event run as well.
    event.Skip();
}

void AboutDialog::OnSplashTimer(wxTimerEvent& event)
{
    m_splashTimer->Stop();
    m_splashTimer.reset();
    // Gives the same result code as a press of OK.
    EndDialog(wxID_OK);
    event.Skip();
}
