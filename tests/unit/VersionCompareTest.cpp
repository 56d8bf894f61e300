/*
 * Ranks a published version text against the program's own by reading both as decimal numbers, not
 * as dotted parts, with a third outcome for text that is no plain number. Most cases go through
 * Compare, and ParseDecimal is called directly for the decimal sign. The last test changes the
 * process-wide numeric locale and puts it back at its end.
 */
#include "common/logic/VersionCompare.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(VersionCompare, PublishedAgainstOwnAsDecimalNumbers)
{
    const struct
    {
        // The own version is "3.2" in each row. An exponent is accepted, so "33e-1" is 3.3 and
        // newer, while hexadecimal is refused.
        const char* published;
        VersionCompare::Outcome outcome;
    } cases[] = {
        {"3.2", VersionCompare::UP_TO_DATE},
        {"3.20", VersionCompare::UP_TO_DATE},    // the same number
        {"3.10", VersionCompare::UP_TO_DATE},    // 3.1, older
        {"3.19", VersionCompare::UP_TO_DATE},
        {"2", VersionCompare::UP_TO_DATE},
        {"-4", VersionCompare::UP_TO_DATE},
        {"3.3", VersionCompare::NEWER},
        {"4", VersionCompare::NEWER},
        {"3.21", VersionCompare::NEWER},
        {"+3.3", VersionCompare::NEWER},
        {"33e-1", VersionCompare::NEWER},
        {"3.2.1", VersionCompare::NOT_A_NUMBER},
        {"", VersionCompare::NOT_A_NUMBER},
        {"new", VersionCompare::NOT_A_NUMBER},
        {"3.3 beta", VersionCompare::NOT_A_NUMBER},
        {"3,3", VersionCompare::NOT_A_NUMBER},   // never the user's decimal comma
        {"v3.3", VersionCompare::NOT_A_NUMBER},
        {"inf", VersionCompare::NOT_A_NUMBER},
        {"nan", VersionCompare::NOT_A_NUMBER},
        {"0x4", VersionCompare::NOT_A_NUMBER},
        {"\v4", VersionCompare::NOT_A_NUMBER},
        {"1e999", VersionCompare::NOT_A_NUMBER},  // out of range
        {"3.3\xE2\x80\x94", VersionCompare::NOT_A_NUMBER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.outcome, VersionCompare::Compare("3.2", c.published)) << "[" << c.published << "]";
}

TEST(VersionCompare, EqualTextNeedsNoNumber)
{
    EXPECT_EQ(VersionCompare::UP_TO_DATE, VersionCompare::Compare("3.2 beta", "3.2 beta"));
    // The published text is a fine number here, but the own one is not, so nothing can be ranked.
    EXPECT_EQ(VersionCompare::NOT_A_NUMBER, VersionCompare::Compare("3.2 beta", "3.3"));
}

TEST(VersionCompare, ReadsInTheCLocaleWhateverTheUsersLocale)
{
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the text that the pointer refers to.
    const std::string saved = previous ? previous : "C";
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    double value = 0;
    EXPECT_TRUE(VersionCompare::ParseDecimal("3.25", value));
    EXPECT_DOUBLE_EQ(3.25, value);
    EXPECT_FALSE(VersionCompare::ParseDecimal("3,25", value));
    EXPECT_EQ(VersionCompare::NEWER, VersionCompare::Compare("3.2", "3.3"));
    setlocale(LC_NUMERIC, saved.c_str());
}
