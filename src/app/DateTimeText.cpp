#include "app/DateTimeText.h"

#include "app/UserLocale.h"

wxString FormatLocalDateTime(const wxDateTime& moment)
{
    const UserLocale locale;
    return moment.Format("%c", wxDateTime::Local);
}

wxString FormatIsoDateTime(const wxDateTime& moment)
{
    return moment.Format("%Y-%m-%d", wxDateTime::Local) + "T" +
           moment.Format("%H:%M:%S", wxDateTime::Local);
}
