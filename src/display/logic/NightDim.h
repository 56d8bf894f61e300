#pragma once

#include <optional>
#include <string>

// Dim at night: between two times of the clock's day the tubes glow at
// about half their brightness, and come back over a minute at the end.
namespace NightDim
{
// How bright the glow is while dimmed, in percent.
constexpr int kDimmed = 50;
// The minute-long return to full brightness, in seconds.
constexpr int kReturnSeconds = 60;

// A time of day as the preferences file keeps it, "HH:MM", in minutes
// since midnight; nothing for anything else.
std::optional<int> ParseTime(const std::string& text);
std::string FormatTime(int minutes);

// The glow's brightness in percent (kDimmed to 100) at a wall-clock time of
// the clock's zone, in seconds since its midnight, for the night from
// `fromMinute` to `toMinute`. A night may span midnight; from and to alike
// is no night at all.
int Level(int fromMinute, int toMinute, int secondOfDay);
}  // namespace NightDim
