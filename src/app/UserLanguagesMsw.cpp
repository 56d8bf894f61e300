#include "app/UserLanguages.h"

#include <windows.h>

#include <cwchar>

// The display languages the user chose in Windows' settings, in their order.
namespace UserLanguages
{
std::vector<std::string> Wanted()
{
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return {};
    std::vector<std::string> wanted;
    // Names one after another, each ended by a null, the list by another.
    for (const wchar_t* name = names.c_str(); *name; name += std::wcslen(name) + 1)
    {
        std::string locale;
        for (const wchar_t* c = name; *c; ++c)
            locale += *c == L'-' ? '_' : static_cast<char>(*c);
        wanted.push_back(locale);
    }
    return wanted;
}

// Windows' C runtime has no texts of its own to translate; the toolkit's
// stock buttons come from its catalog directly.
void ApplyToCLibrary()
{
}
}  // namespace UserLanguages
