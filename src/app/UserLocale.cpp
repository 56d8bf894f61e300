#include "app/UserLocale.h"

UserLocale::UserLocale()
{
    // The program's catalogs were chosen at start-up: the toolkit's catalog
    // for this locale would join them, and speak another language where the
    // user asked for English texts with local formats.
    m_locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
}

wxString UserLocale::TimeFormat() const
{
    return wxLocale::GetInfo(wxLOCALE_TIME_FMT, wxLOCALE_CAT_DEFAULT);
}

wxString UserLocale::ShortDateFormat() const
{
    return wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT, wxLOCALE_CAT_DEFAULT);
}
