#pragma once

#include <functional>
#include <string>
#include <vector>

// Which language the program's texts appear in, chosen from the environment
// the way gettext programs choose it, so the clock speaks as the rest of the
// desktop does.
namespace MessageLanguage
{
// Reads one environment variable; null when it is not set.
using Environment = std::function<const char*(const char* name)>;

// The languages the user asks texts in, most wanted first: LANGUAGE's list,
// unless the messages locale (LC_ALL, else LC_MESSAGES, else LANG) is C or
// POSIX, which ask for the untranslated texts; otherwise that locale alone.
std::vector<std::string> Wanted(const Environment& environment);

// The catalog to use: the first wanted language that one of the available
// catalogs serves ("de_DE.UTF-8" by "de_DE", else by "de"), or empty for the
// untranslated English texts. A wanted English, or C, ends the search there.
std::string Pick(const std::vector<std::string>& wanted, const std::vector<std::string>& available);
}  // namespace MessageLanguage
