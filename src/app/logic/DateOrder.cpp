/*
 * Looks only at the character after the first '%', so "%d.%m.%y" is settled by its 'd' and the
 * rest is never read.
 */
#include "app/logic/DateOrder.h"

DateFormat DateOrder::FromShortDateFormat(const std::string& format)
{
    const std::string::size_type pos = format.find('%');
    if (pos == std::string::npos || pos + 1 >= format.size())
        return DATE_DMY;
    switch (format[pos + 1])
    {
        case 'm':
            return DATE_MDY;
        case 'y':
        case 'Y':  // most year-first locales write the full year
            return DATE_YMD;
        default:
            return DATE_DMY;
    }
}
