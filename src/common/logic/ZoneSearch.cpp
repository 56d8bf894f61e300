/*
 * Filters zones by typed words. Matches folds the query and the entry's texts alike, then requires
 * each word to occur in one of the texts or, through OffsetOf, to equal the entry's offset.
 * Different words may match different texts, and a query without words matches every entry.
 */
#include "common/logic/ZoneSearch.h"

#include "common/logic/ZoneTime.h"

#include <optional>
#include <sstream>

namespace
{
std::string Folded(std::string text)
{
    for (char& c : text)
    {
        // Only ASCII letters change, so the bytes of other UTF-8 characters stay intact.
        // "New_York" becomes "new york", and an underscore in a query separates words.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '_')
            c = ' ';
    }
    return text;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A folded word read as an offset from UTC, in seconds.
std::optional<int> OffsetOf(std::string word)
{
    if (StartsWith(word, "utc") || StartsWith(word, "gmt"))
        word = word.substr(3);
    // A sign is required, so a bare "utc" or "9" is no offset.
    if (word.size() < 2 || (word[0] != '+' && word[0] != '-'))
        return std::nullopt;
    const int sign = word[0] == '-' ? -1 : 1;
    std::string digits;
    bool colon = false;
    for (size_t i = 1; i < word.size(); ++i)
    {
        // One colon is allowed, and only after a digit.
        if (word[i] == ':' && !colon && !digits.empty())
            colon = true;
        else if (IsDigit(word[i]))
            digits += word[i];
        else
            return std::nullopt;
    }
    int hours = 0;
    int minutes = 0;
    if (colon)
    {
        // The sign precedes the digits, so the colon's place less one is the number of hour
        // digits: "+5:30" gives 1, splitting "530" into 5 and 30.
        const size_t at = word.find(':') - 1;
        hours = std::stoi(digits.substr(0, at));
        if (digits.size() - at != 2)
            return std::nullopt;
        minutes = std::stoi(digits.substr(at));
    }
    else if (digits.size() <= 2)
        hours = std::stoi(digits);
    else if (digits.size() == 4)
    {
        // Four digits are hours and minutes: "+0530" gives 19800 seconds. Three are refused, as
        // the split would be ambiguous.
        hours = std::stoi(digits.substr(0, 2));
        minutes = std::stoi(digits.substr(2));
    }
    else
        return std::nullopt;
    if (hours > 14 || minutes >= 60)
        return std::nullopt;
    return sign * (hours * 3600 + minutes * 60);
}
}  // namespace

namespace ZoneSearch
{
bool Matches(const ZoneEntry& entry, const std::string& query)
{
    const std::string fields[] = {Folded(entry.city), Folded(entry.region), Folded(entry.id),
                                  Folded(ZoneTime::OffsetText(entry.offset))};
    std::istringstream words(Folded(query));
    std::string word;
    while (words >> word)
    {
        bool found = false;
        for (const std::string& field : fields)
            found = found || field.find(word) != std::string::npos;
        if (!found)
        {
            // The text is "utc+09:00", which does not contain "+9"; read as an offset, the word
            // gives 32400 and matches.
            const std::optional<int> offset = OffsetOf(word);
            if (!offset || *offset != entry.offset)
                return false;
        }
    }
    return true;
}

std::vector<ZoneEntry> Filter(const std::vector<ZoneEntry>& entries, const std::string& query)
{
    std::vector<ZoneEntry> found;
    for (const ZoneEntry& entry : entries)
        if (Matches(entry, query))
            found.push_back(entry);
    return found;
}
}  // namespace ZoneSearch
