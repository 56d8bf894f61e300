/*
 * Converts an alarm to and from its one line of text, and tells on which weekdays it rings. Parse
 * reads strictly from left to right and gives nothing at the first part that does not fit, so a
 * caller never sees a half-read alarm. Format writes the same order of parts, taking the day names
 * from the table ParseDays compares with.
 */
#include "alarms/logic/AlarmEntry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace
{
// Monday first, as the bits run; the file's names are never translated.
const char* const kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Sets value only on success. The cast matters: isdigit is undefined for a negative char.
bool TwoDigits(const std::string& s, size_t at, int& value)
{
    if (at + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[at])) ||
        !std::isdigit(static_cast<unsigned char>(s[at + 1])))
        return false;
    value = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

// "Mon,Tue,Fri" gives 1 + 2 + 16 = 19. Names must match exactly, in any order.
std::optional<unsigned> ParseDays(const std::string& word)
{
    if (word == "once")
        return 0u;
    unsigned days = 0;
    std::stringstream list(word);
    std::string day;
    while (std::getline(list, day, ','))
    {
        int i = 0;
        while (i < 7 && day != kDayNames[i])
            ++i;
        // An unknown name or a repeated day fails the whole list.
        if (i == 7 || days & (1u << i))
            return std::nullopt;
        days |= 1u << i;
    }
    // getline yields no empty piece after a last comma, so that comma is looked for here. An empty
    // word stops at !days, before back() is called.
    if (!days || word.back() == ',')
        return std::nullopt;
    return days;
}
}  // namespace

bool AlarmEntry::RingsOn(int tmWeekday) const
{
    // Moves Sunday from 0 to bit 6 and Monday from 1 to bit 0.
    return Once() || (days & (1u << ((tmWeekday + 6) % 7)));
}

std::optional<AlarmEntry> AlarmEntry::Parse(const std::string& line)
{
    AlarmEntry entry;
    // hh:mm days on|off[ name]
    if (line.size() < 5 || line[2] != ':' || !TwoDigits(line, 0, entry.hour) ||
        !TwoDigits(line, 3, entry.minute) || entry.hour > 23 || entry.minute > 59)
        return std::nullopt;
    if (line.size() < 7 || line[5] != ' ')
        return std::nullopt;
    const size_t daysEnd = line.find(' ', 6);
    if (daysEnd == std::string::npos)
        return std::nullopt;
    const std::optional<unsigned> days = ParseDays(line.substr(6, daysEnd - 6));
    if (!days)
        return std::nullopt;
    entry.days = *days;
    // With no name, find gives npos, the largest size_t, and min turns it into the line's end.
    const size_t stateEnd = std::min(line.find(' ', daysEnd + 1), line.size());
    const std::string state = line.substr(daysEnd + 1, stateEnd - daysEnd - 1);
    if (state != "on" && state != "off")
        return std::nullopt;
    entry.enabled = state == "on";
    if (stateEnd < line.size())
        entry.name = line.substr(stateEnd + 1);
    // A line break in the name would split the entry in a file of lines.
    if (entry.name.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return entry;
}

std::string AlarmEntry::Format() const
{
    std::string days;
    for (int i = 0; i < 7; ++i)
        if (this->days & (1u << i))
            days += std::string(days.empty() ? "" : ",") + kDayNames[i];
    std::string line = TimeText() + ' ' + (days.empty() ? "once" : days) + ' ' +
                       (enabled ? "on" : "off");
    if (!name.empty())
        line += ' ' + name;
    return line;
}

std::string AlarmEntry::TimeText() const
{
    char text[8];
    // The remainders bound the length: even -99:-99 with its terminator fits the eight bytes.
    std::snprintf(text, sizeof text, "%02d:%02d", hour % 100, minute % 100);
    return text;
}
