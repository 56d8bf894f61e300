#pragma once

#include "common/AboutDialog.h"

class TransparentStaticText;
class wxButton;
class wxImagePanel;
class wxTimer;

// What the tests may reach inside the About box, and no more: the box keeps
// its members private, and names this class its friend.
class AboutDialogTestAccess
{
public:
    static TransparentStaticText* VersionLabel(const AboutDialog& dlg) { return dlg.m_versionLabel; }
    static TransparentStaticText* LicenceLabel(const AboutDialog& dlg) { return dlg.m_licenceLabel; }
    static TransparentStaticText* BuildLabel(const AboutDialog& dlg) { return dlg.m_buildLabel; }
    // The picture the texts stand on.
    static wxImagePanel* ImagePanel(const AboutDialog& dlg) { return dlg.m_imagePanel; }
    static wxButton* OkButton(const AboutDialog& dlg) { return dlg.m_okButton; }
    // Null once the splash has ended.
    static wxTimer* SplashTimer(const AboutDialog& dlg) { return dlg.m_splashTimer.get(); }
};
