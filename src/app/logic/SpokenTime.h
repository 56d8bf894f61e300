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

// The time-of-day format a clock is said in: on a 12-hour clock the
// locale's 12-hour format (such as "%I:%M:%S %p"), where the locale has one
// and words for morning and afternoon; its usual format otherwise.
std::string ClockTimeFormat(bool twelveHour, const std::string& timeFormat,
                            const std::string& twelveHourFormat, const std::string& am,
                            const std::string& pm);

// The moment in `pattern`, whose "{time}" takes the time of day in
// `timeFormat` to the minute and whose "{date}" takes the date in
// `dateFormat`.
std::string Text(const std::tm& moment, const std::string& timeFormat,
                 const std::string& dateFormat, const std::string& pattern);
}  // namespace SpokenTime
