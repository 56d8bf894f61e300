#include "app/UserLocale.h"

UserLocale::UserLocale()
{
    m_locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
}

wxString UserLocale::ShortDateFormat() const
{
    return wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT, wxLOCALE_CAT_DEFAULT);
}
