#pragma once

#include <string>

// How a published version stands against the program's own. Versions are
// decimal numbers, compared as numbers: 3.10 is 3.1 and older than 3.2, 3.20
// is 3.2.
namespace VersionCompare
{
enum Outcome
{
    UP_TO_DATE,
    NEWER,
    NOT_A_NUMBER  // either version: nothing can be said
};

Outcome Compare(const std::string& own, const std::string& published);

// A plain decimal number as the C library reads one in the C locale, the
// whole text being the number: no spaces, no hex, no infinity, nothing
// out of range.
bool ParseDecimal(const std::string& text, double& value);
}  // namespace VersionCompare
