#pragma once

#include <ctime>
#include <string>

// The clock as a screen reader says it: the time to the minute and the date
// written out, in the user's locale. Strftime conversions throughout, read
// under whatever LC_TIME is active.
namespace SpokenTime
{
// A locale's time-of-day format (such as "%r" or "%H時%M分%S秒") without its
// seconds: the text is meant to change once a minute.
std::string MinuteFormat(const std::string& timeFormat);

// The moment in `pattern`, whose "{time}" takes the time of day in
// `timeFormat` to the minute and whose "{date}" takes the date in
// `dateFormat`.
std::string Text(const std::tm& moment, const std::string& timeFormat,
                 const std::string& dateFormat, const std::string& pattern);
}  // namespace SpokenTime
