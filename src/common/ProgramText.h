#pragma once

#include <wx/string.h>

// The program's identity as its windows show it: its name, version line and
// the About box's texts, for the application object and every window alike.
class ProgramText
{
public:
    static wxString Name();
    static wxString Vendor();
    static wxString Version();
    // The product's page on the vendor's site.
    static wxString WebPage();
    // In the user's language: "GlimClock version 3.2".
    static wxString VersionLine();
    static wxString Copyright();
    // The next two untranslated, for the About box to translate.
    static wxString Licence();
    static wxString ImageCredit();
    static wxString ExtraInfo();
};
