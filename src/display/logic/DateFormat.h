#pragma once

// The order of the three two-digit groups of the date row. Stored as a plain
// integer in the preferences file: the numbers are fixed.
enum DateFormat : int
{
    DATE_DMY = 0,
    DATE_MDY = 1,
    DATE_YMD = 2
};
