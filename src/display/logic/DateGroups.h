#pragma once

#include "display/logic/DateFormat.h"

// The three two-digit groups of the date row, in the order a DateFormat asks for.
struct DateGroups
{
    int first = 0;
    int middle = 0;
    int last = 0;

    // month is 1..12; any format other than MDY and YMD is drawn as DMY.
    static DateGroups For(DateFormat dateFormat, int day, int month, int year);
};
