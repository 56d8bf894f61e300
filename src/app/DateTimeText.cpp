#include "app/DateTimeText.h"

#include "app/UserLocale.h"
#include "common/LocalTime.h"

wxString FormatLocalDateTime(const wxDateTime& moment)
{
    LocalTime::FollowSystemZone();
    const UserLocale locale;
    return moment.Format("%c", wxDateTime::Local);
}

wxString FormatIsoDateTime(const wxDateTime& moment)
{
    LocalTime::FollowSystemZone();
    return moment.Format("%Y-%m-%d", wxDateTime::Local) + "T" +
           moment.Format("%H:%M:%S", wxDateTime::Local);
}
