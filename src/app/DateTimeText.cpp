#include "app/DateTimeText.h"

#include "app/UserLocale.h"
#include "common/logic/SystemZone.h"

wxString FormatLocalDateTime(const wxDateTime& moment)
{
    SystemZone::Follow();
    const UserLocale locale;
    return moment.Format("%c", wxDateTime::Local);
}

wxString FormatIsoDateTime(const wxDateTime& moment)
{
    SystemZone::Follow();
    return moment.Format("%Y-%m-%d", wxDateTime::Local) + "T" +
           moment.Format("%H:%M:%S", wxDateTime::Local);
}
