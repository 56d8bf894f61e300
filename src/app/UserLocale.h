#pragma once

#include <wx/intl.h>
#include <wx/log.h>

// The user's default locale, active for the lifetime of this object and
// quietly replaced by the C locale's rules when it is not installed (the
// toolkit would otherwise pop up a modal warning).
class UserLocale
{
public:
    UserLocale();

    // The locale's short date format, with % conversions such as %m/%d/%y.
    wxString ShortDateFormat() const;
    // Its time-of-day format, such as %H:%M:%S.
    wxString TimeFormat() const;
    // Its 12-hour format and words for morning and afternoon, each empty
    // where the locale has none.
    wxString TwelveHourTimeFormat() const;
    wxString AmWord() const;
    wxString PmWord() const;

private:
    wxLogNull m_quiet;  // declared first: also covers the restore in ~wxLocale
    wxLocale m_locale;
};
