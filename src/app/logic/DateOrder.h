#pragma once

#include "display/logic/DateFormat.h"

#include <string>

// The date order a locale's short date format implies.
namespace DateOrder
{
// The first conversion decides: %m is month first, %y or %Y year first,
// anything else (or no conversion at all) day first.
DateFormat FromShortDateFormat(const std::string& format);
}  // namespace DateOrder
