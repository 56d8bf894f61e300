#include "app/DateTimeText.h"

#include "app/logic/SpokenTime.h"
#include "app/UserLocale.h"

#include <wx/intl.h>

#include <ctime>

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

namespace
{
wxString Strftime(const char* format, const ZoneTime& moment)
{
    const std::tm tm = moment.Tm();
    char text[256];
    const size_t length = std::strftime(text, sizeof text, format, &tm);
    // Names of days and months come in the locale's own encoding.
    return wxString(text, wxConvLibc, length);
}
}  // namespace

wxString FormatLocalDateTime(const ZoneTime& moment)
{
    const UserLocale locale;
    return Strftime("%c", moment);
}

wxString FormatIsoDateTime(const ZoneTime& moment)
{
    return Strftime("%Y-%m-%dT%H:%M:%S", moment);
}

wxString FormatSpokenDateTime(const ZoneTime& moment, bool twelveHour)
{
    // TRANSLATORS: the date as a screen reader says it, in strftime's
    // conversions: %A the day of the week, %-d the day of the month, %B the
    // month's name, %Y the year, %-m the month's number.
    // xgettext:no-c-format
    const wxString dateFormat = _("%A %-d %B %Y");
    // TRANSLATORS: the clock as a screen reader says it; {time} is the time
    // of day, {date} the date. Keep both placeholders as they are.
    const wxString pattern = _("{time}, {date}");
    const UserLocale locale;
    const std::tm parts = moment.Tm();
    // Names of days and months come in the locale's own encoding.
    const std::string timeFormat = SpokenTime::ClockTimeFormat(
        twelveHour, locale.TimeFormat().utf8_string(), locale.TwelveHourTimeFormat().utf8_string(),
        locale.AmWord().utf8_string(), locale.PmWord().utf8_string());
    const std::string text = SpokenTime::Text(parts, timeFormat, dateFormat.utf8_string(),
                                              pattern.utf8_string());
    return wxString(text.c_str(), wxConvLibc);
}
