#include "common/logic/VersionCompare.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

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

bool VersionCompare::ParseDecimal(const std::string& text, double& value)
{
    // strtod would also take leading spaces, "0x..", "inf" and "nan".
    if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string::npos)
        return false;
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr))
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod_l(text.c_str(), &end, c);
    const bool ok = errno != ERANGE && end == text.c_str() + text.size() && std::isfinite(parsed);
    freelocale(c);
    if (ok)
        value = parsed;
    return ok;
}
