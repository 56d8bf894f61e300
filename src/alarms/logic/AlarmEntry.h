#pragma once

#include <optional>
#include <string>

// One alarm as the user sets it, and its line in the preferences file:
// "07:30 Mon,Tue,Fri on Tea", with "once" for no weekday and "off" for an
// alarm switched off; the name is the rest of the line, possibly empty.
struct AlarmEntry
{
    int hour = 7;
    int minute = 0;
    // Bit 0 Monday ... bit 6 Sunday; none: rings once, then switches off.
    unsigned days = 0;
    bool enabled = true;
    std::string name;

    static constexpr unsigned kWeekdays = 0x1f;
    static constexpr unsigned kEveryDay = 0x7f;

    bool Once() const { return days == 0; }
    // Whether it rings on this day of the week (0 Sunday ... 6 Saturday, as
    // struct tm counts them).
    bool RingsOn(int tmWeekday) const;

    static std::optional<AlarmEntry> Parse(const std::string& line);
    std::string Format() const;
    // hh:mm
    std::string TimeText() const;

    bool operator==(const AlarmEntry& o) const
    {
        return hour == o.hour && minute == o.minute && days == o.days && enabled == o.enabled &&
               name == o.name;
    }
};
