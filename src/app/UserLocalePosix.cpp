#include "app/UserLocale.h"

#include <langinfo.h>

// The toolkit does not ask for these; the C library has them for the locale
// the constructor set.
wxString UserLocale::TwelveHourTimeFormat() const
{
    return wxString(nl_langinfo(T_FMT_AMPM), wxConvLibc);
}

wxString UserLocale::AmWord() const
{
    return wxString(nl_langinfo(AM_STR), wxConvLibc);
}

wxString UserLocale::PmWord() const
{
    return wxString(nl_langinfo(PM_STR), wxConvLibc);
}
