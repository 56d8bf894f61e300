#include "common/logic/VersionCompare.h"

#include <charconv>
#include <cmath>

VersionCompare::Outcome VersionCompare::Compare(const std::string& own, const std::string& published)
{
    if (published == own)
        return UP_TO_DATE;
    double ownNumber = 0;
    double publishedNumber = 0;
    if (!ParseDecimal(own, ownNumber) || !ParseDecimal(published, publishedNumber))
        return NOT_A_NUMBER;
    return publishedNumber > ownNumber ? NEWER : UP_TO_DATE;
}

// from_chars reads as the C locale does, whatever the user's locale.
bool VersionCompare::ParseDecimal(const std::string& text, double& value)
{
    // strtod would also take leading spaces, "0x..", "inf" and "nan".
    if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string::npos)
        return false;
    // A plus sign as strtod takes one; from_chars takes only the minus.
    const char* first = text.c_str();
    const char* last = first + text.size();
    if (*first == '+' && first + 1 < last && first[1] != '-' && first[1] != '+')
        ++first;
    double parsed = 0;
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    const bool ok = result.ec == std::errc() && result.ptr == last && std::isfinite(parsed);
    if (ok)
        value = parsed;
    return ok;
}
