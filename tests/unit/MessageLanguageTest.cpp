/*
 * Checks which message catalog is chosen from the locale variables. MessageLanguage::Wanted reads
 * the variables through a callback and gives the languages wanted, and Pick matches these against
 * the catalogs available. Chosen runs both, so a test states only an environment, the catalogs if
 * they matter, and the expected name. An empty name means that no catalog is used.
 */
#include "app/logic/MessageLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> kShipped = {"de", "es", "fr", "ja"};

std::string Chosen(const std::map<std::string, std::string>& env,
                   const std::vector<std::string>& available = kShipped)
{
    // Looks names up in the map instead of the process environment, so the settings of whoever
    // runs the tests have no effect. An unset variable gives nullptr and an empty one "", as
    // getenv does. The pointer refers into env, which outlives both calls.
    const auto wanted = MessageLanguage::Wanted([&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    return MessageLanguage::Pick(wanted, available);
}
}  // namespace

TEST(MessageLanguage, FollowsTheEnvironmentAsGettextDoes)
{
    const struct
    {
        const char* what;
        std::map<std::string, std::string> env;
        // With LANGUAGE "pt_BR:ja:de", kShipped has neither pt_BR nor pt, so ja is next and wins,
        // even over the de from LANG.
        const char* chosen;
    } cases[] = {
        {"nothing set", {}, ""},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"LC_MESSAGES over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja"},
        {"LC_ALL over both", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, "fr"},
        {"empty values count as unset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "es_ES.UTF-8"}}, "es"},
        // English messages with German formats, a common choice.
        {"LC_MESSAGES=C under a German LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "C"}}, ""},
        {"C.UTF-8", {{"LC_ALL", "C.UTF-8"}}, ""},
        {"POSIX", {{"LANG", "POSIX"}}, ""},
        {"LANGUAGE ahead of the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr"}}, "fr"},
        {"LANGUAGE ignored under C", {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}, ""},
        {"LANGUAGE ignored when no locale is set", {{"LANGUAGE", "de"}}, ""},
        {"first LANGUAGE entry with a catalog", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:ja:de"}}, "ja"},
        {"English in LANGUAGE ends the search", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, ""},
        {"empty LANGUAGE entries skipped", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "::es:"}}, "es"},
        {"no catalog for any wanted language", {{"LANG", "pt_BR.UTF-8"}}, ""},
        {"codeset and modifier dropped", {{"LANG", "de_AT.ISO-8859-15@euro"}}, "de"},
        {"language alone", {{"LANG", "ja"}}, "ja"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.chosen, Chosen(c.env)) << c.what;
}

TEST(MessageLanguage, PrefersTheMostSpecificCatalog)
{
    // The country can be dropped while the modifier is kept: sr_RS.UTF-8@latin finds sr@latin, not
    // the plain sr.
    const std::vector<std::string> available = {"pt", "pt_BR", "sr", "sr@latin"};
    EXPECT_EQ("pt_BR", Chosen({{"LANG", "pt_BR.UTF-8"}}, available));
    EXPECT_EQ("pt", Chosen({{"LANG", "pt_PT.UTF-8"}}, available));
    EXPECT_EQ("sr@latin", Chosen({{"LANG", "sr_RS.UTF-8@latin"}}, available));
    EXPECT_EQ("sr", Chosen({{"LANG", "sr_RS.UTF-8"}}, available));
    EXPECT_EQ("", Chosen({{"LANG", "de_DE.UTF-8"}}, {}));
}
