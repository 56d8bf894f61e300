#include "common/logic/ClockSettings.h"
#include "app/logic/DateOrder.h"

#include <gtest/gtest.h>

TEST(DateOrder, FirstConversionOfShortDateFormatDecides)
{
    const struct
    {
        const char* format;
        DateFormat expected;
    } cases[] = {
        {"%m/%d/%y", DATE_MDY},           // C and en_US
        {"%m/%d/%Y", DATE_MDY},
        {"%d.%m.%Y", DATE_DMY},           // de_DE
        {"%d/%m/%y", DATE_DMY},
        {"%y-%m-%d", DATE_YMD},
        {"%Y-%m-%d", DATE_YMD},           // sv_SE: four-digit year first
        {"%Y年%m月%d日", DATE_YMD},        // ja_JP
        {"%e %b %Y", DATE_DMY},           // unknown conversion: day first
        {"dd/mm/yy", DATE_DMY},           // no conversion at all
        {"", DATE_DMY},
        {"%", DATE_DMY},                  // a lone % at the end
        {"week %M", DATE_DMY},            // only lowercase m means month
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, DateOrder::FromShortDateFormat(c.format)) << c.format;
}
