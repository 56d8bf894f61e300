/*
 * Turns the environment into a catalog name in two steps. Wanted lists locale names in order of
 * preference, and Pick breaks each one down with Candidates until a name equals that of an
 * available catalog. An untranslated locale makes Wanted return an empty list, for which Pick in
 * turn returns an empty name.
 */
#include "app/logic/MessageLanguage.h"

#include <algorithm>

namespace MessageLanguage
{
namespace
{
// A variable set to nothing counts as not set, so an empty LC_ALL lets LC_MESSAGES decide.
bool IsSet(const char* value)
{
    return value && *value;
}

bool IsUntranslated(const std::string& locale)
{
    return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

// "ll_CC.codeset@modifier" as the names a catalog may have, most specific first.
std::vector<std::string> Candidates(const std::string& locale)
{
    const size_t at = locale.find('@');
    const std::string modifier = at == std::string::npos ? "" : locale.substr(at);
    std::string name = locale.substr(0, at);
    name = name.substr(0, name.find('.'));
    const std::string language = name.substr(0, name.find('_'));
    std::vector<std::string> out;
    // "de_DE.UTF-8@euro" gives "de_DE@euro", "de_DE", "de@euro" and "de"; a plain "de" makes all
    // four alike and is listed once.
    for (const std::string& n : {name + modifier, name, language + modifier, language})
        if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    return out;
}
}  // namespace

std::vector<std::string> Wanted(const Environment& environment)
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = environment(name);
        if (IsSet(value))
        {
            locale = value;
            break;
        }
    }
    if (locale.empty() || IsUntranslated(locale))
        return {};
    const char* list = environment("LANGUAGE");
    if (!IsSet(list))
        return {locale};
    std::vector<std::string> out;
    const std::string text(list);
    // Empty entries are skipped: "de::fr" gives "de" and "fr". After the last entry, from becomes
    // size + 1, which ends the loop.
    for (size_t from = 0; from <= text.size();)
    {
        const size_t to = std::min(text.find(':', from), text.size());
        if (to > from)
            out.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return out;
}

std::string Pick(const std::vector<std::string>& wanted, const std::vector<std::string>& available)
{
    for (const std::string& locale : wanted)
    {
        if (IsUntranslated(locale))
            return "";
        const std::vector<std::string> names = Candidates(locale);
        if (names.back() == "en")
            return "";
        for (const std::string& name : names)
            if (std::find(available.begin(), available.end(), name) != available.end())
                return name;
    }
    return "";
}
}  // namespace MessageLanguage
