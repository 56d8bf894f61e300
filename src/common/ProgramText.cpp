/*
 * Gives the program's identity texts as wxStrings, converting from UTF-8 those that
 * ProgramIdentity and VendorServer hold. VersionLine is translated here, while the licence and the
 * image credit are only marked for translation.
 */
#include "common/ProgramText.h"

#include "common/VendorServer.h"
#include "common/logic/ProgramIdentity.h"

#include <wx/intl.h>

wxString ProgramText::Name()
{
    return wxString::FromUTF8(ProgramIdentity::Name());
}

wxString ProgramText::Vendor()
{
    return wxString::FromUTF8(ProgramIdentity::Vendor());
}

wxString ProgramText::Version()
{
    return wxString::FromUTF8(ProgramIdentity::Version());
}

wxString ProgramText::WebPage()
{
    return wxString::FromUTF8(VendorServer::ProductPage());
}

wxString ProgramText::VersionLine()
{
    // TRANSLATORS: the program's name and its version number.
    return wxString::Format(_("%s version %s"), Name(), Version());
}

wxString ProgramText::Copyright()
{
    // The sign is written as its two UTF-8 bytes, so it does not depend on the source file's
    // encoding.
    return wxString::FromUTF8("Copyright \xC2\xA9 2026 Korvel Software");
}

wxString ProgramText::Licence()
{
    return wxTRANSLATE("This program is free software.\nUse it, copy it and share it freely.");
}

wxString ProgramText::ImageCredit()
{
    return wxTRANSLATE("Digit images rendered by the GlimClock tube generator");
}

wxString ProgramText::ExtraInfo()
{
    return wxString();
}
