#include "display/logic/NightDim.h"

#include <cstdio>

namespace
{
constexpr int kDaySeconds = 24 * 60 * 60;

// Seconds from `from` forward to `to`, round the clock.
int Ahead(int from, int to)
{
    return ((to - from) % kDaySeconds + kDaySeconds) % kDaySeconds;
}
}  // namespace

namespace NightDim
{
std::optional<int> ParseTime(const std::string& text)
{
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    for (size_t i : {0u, 1u, 3u, 4u})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

std::string FormatTime(int minutes)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    return text;
}

int Level(int fromMinute, int toMinute, int secondOfDay)
{
    const int from = fromMinute * 60;
    const int to = toMinute * 60;
    if (from == to)
        return 100;
    const int now = Ahead(0, secondOfDay);
    // Inside the night: from its start up to its end.
    if (Ahead(from, now) < Ahead(from, to))
        return kDimmed;
    // The minute after it, brightening second by second.
    const int after = Ahead(to, now);
    if (after < kReturnSeconds)
        return kDimmed + (100 - kDimmed) * after / kReturnSeconds;
    return 100;
}
}  // namespace NightDim
