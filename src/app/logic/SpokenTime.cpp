#include "app/logic/SpokenTime.h"

#include <string>
#include <vector>

namespace SpokenTime
{
namespace
{
// The shorthands a locale's time format may be written with.
std::string Expanded(const std::string& format)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%' || i + 1 == format.size())
        {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        if (c == 'T')
            out += "%H:%M:%S";
        else if (c == 'r')
            out += "%I:%M:%S %p";
        else if (c == 'R')
            out += "%H:%M";
        else
            out += std::string("%") + c;
    }
    return out;
}

bool IsSeparator(char c)
{
    return c == ':' || c == '.' || c == ',';
}

// "%-d", glibc's day without its leading zero, which translations use and
// other C libraries do not know (Windows' takes the whole format for
// invalid): written out here for every library alike.
std::string Unpadded(const std::tm& moment, const std::string& format)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%' || i + 1 == format.size())
        {
            out += format[i];
            continue;
        }
        if (format[i + 1] != '-' || i + 2 == format.size())
        {
            out += format.substr(i, 2);
            ++i;
            continue;
        }
        int number = -1;
        switch (format[i + 2])
        {
        case 'd':
        case 'e':
            number = moment.tm_mday;
            break;
        case 'm':
            number = moment.tm_mon + 1;
            break;
        case 'H':
            number = moment.tm_hour;
            break;
        case 'I':
            number = (moment.tm_hour + 11) % 12 + 1;
            break;
        case 'M':
            number = moment.tm_min;
            break;
        case 'S':
            number = moment.tm_sec;
            break;
        case 'j':
            number = moment.tm_yday + 1;
            break;
        }
        if (number < 0)
            out += format.substr(i, 3);
        else
            out += std::to_string(number);
        i += 2;
    }
    return out;
}

std::string Strftime(const std::tm& moment, const std::string& givenFormat)
{
    if (givenFormat.empty())
        return std::string();
    const std::string format = Unpadded(moment, givenFormat);
    // Names of days and months run long in some languages; a format that
    // still does not fit gives nothing rather than a cut text.
    for (size_t size = 128; size <= 4096; size *= 2)
    {
        std::vector<char> buffer(size);
        const size_t n = std::strftime(buffer.data(), buffer.size(), format.c_str(), &moment);
        if (n > 0)
            return std::string(buffer.data(), n);
    }
    return std::string();
}

void Replace(std::string& text, const std::string& placeholder, const std::string& value)
{
    const size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}
}  // namespace

std::string MinuteFormat(const std::string& timeFormat)
{
    const std::string format = Expanded(timeFormat);
    const size_t seconds = format.find("%S");
    if (seconds == std::string::npos)
        return format;
    // "12:05:30" loses ":30"; "12時05分30秒" loses "30秒", the unit after it.
    size_t from = seconds;
    size_t to = seconds + 2;
    while (from > 0 && IsSeparator(format[from - 1]))
        --from;
    if (from == seconds)
        while (to < format.size() && format[to] != '%' && format[to] != ' ')
            ++to;
    return format.substr(0, from) + format.substr(to);
}

std::string ClockTimeFormat(bool twelveHour, const std::string& timeFormat,
                            const std::string& twelveHourFormat, const std::string& am,
                            const std::string& pm)
{
    // Without its words, "03:04" could be either: the 24-hour form says it.
    if (twelveHour && !twelveHourFormat.empty() && !am.empty() && !pm.empty())
        return twelveHourFormat;
    return timeFormat;
}

std::string Text(const std::tm& moment, const std::string& timeFormat,
                 const std::string& dateFormat, const std::string& pattern)
{
    std::string text = pattern;
    // The date first: a time of day never holds "{date}".
    Replace(text, "{date}", Strftime(moment, dateFormat));
    Replace(text, "{time}", Strftime(moment, MinuteFormat(timeFormat)));
    return text;
}
}  // namespace SpokenTime
