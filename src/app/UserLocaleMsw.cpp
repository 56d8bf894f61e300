#include "app/UserLocale.h"

#include <windows.h>

// Windows keeps one time format per user, in its own notation ("h:mm:ss
// tt"): a twelve-hour clock is the one that shows the words for morning and
// afternoon, which the user's settings name.
namespace
{
wxString LocaleText(LCTYPE what)
{
    wchar_t text[80];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text, 80);
    return length > 1 ? wxString(text, static_cast<size_t>(length - 1)) : wxString();
}
}  // namespace

wxString UserLocale::TwelveHourTimeFormat() const
{
    return AmWord().empty() || PmWord().empty() ? wxString() : wxString("%I:%M:%S %p");
}

wxString UserLocale::AmWord() const
{
    return LocaleText(LOCALE_S1159);
}

wxString UserLocale::PmWord() const
{
    return LocaleText(LOCALE_S2359);
}
