#pragma once

#include <string>

// The date order a locale's short date format implies, as a DateFormat value.
class DateOrder
{
public:
    // The first conversion decides: %m is month first, %y or %Y year first,
    // anything else (or no conversion at all) day first.
    static int FromShortDateFormat(const std::string& format);
};
