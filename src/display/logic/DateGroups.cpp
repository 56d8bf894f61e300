#include "display/logic/DateGroups.h"

DateGroups DateGroups::For(DateFormat dateFormat, int day, int month, int year)
{
    // Years before 0 have no two-digit form on a tube; keep the digits positive.
    int yy = year % 100;
    if (yy < 0)
        yy += 100;
    switch (dateFormat)
    {
        case DATE_MDY:
            return {month, day, yy};
        case DATE_YMD:
            return {yy, month, day};
        default:
            return {day, month, yy};
    }
}
