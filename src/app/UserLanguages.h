#pragma once

#include <string>
#include <vector>

// The languages the user's system asks programs to speak.
namespace UserLanguages
{
// Most wanted first, as locale names ("de_DE.UTF-8", "de_DE", "de"); "C"
// asks for the untranslated texts.
std::vector<std::string> Wanted();
// Once a catalog is in use: the C library's own texts in the user's
// language too.
void ApplyToCLibrary();
}  // namespace UserLanguages
