#include "app/FitHold.h"

#include <gtest/gtest.h>

#include <vector>

// What happens to the client sizes the window sees after a fit to 307 x 126
// at time 1000: which of them are put back.
TEST(FitHold, PutsBackWhatTheWindowManagerChangesSoonAfterTheFit)
{
    struct Seen
    {
        int width, height;
        long long atMs;
        bool putBack;
    };
    const struct
    {
        const char* name;
        std::vector<Seen> seen;
    } cases[] = {
        // The title bar taken off the fitted client as it comes back.
        {"shrunk by the title bar", {{307, 126, 1001, false}, {307, 91, 1040, true}}},
        // Dropped with the outer rectangle kept: the client grows.
        {"grown by the title bar", {{307, 168, 1010, true}, {307, 126, 1020, false}}},
        // The first answer may be undone by the next before the fit arrives.
        {"taken twice", {{307, 91, 1040, true}, {307, 126, 1041, false}, {307, 91, 1160, true},
                         {307, 126, 1200, false}}},
        // A window manager that insists keeps its size in the end.
        {"insisting", {{307, 91, 1040, true}, {307, 91, 1100, true}, {307, 91, 1200, true},
                       {307, 91, 1300, false}, {307, 91, 1400, false}}},
        {"the fitted size itself", {{307, 126, 1500, false}, {307, 91, 1600, true}}},
        {"the width too", {{300, 126, 1100, true}}},
        // Later changes are the user's.
        {"after the settling time", {{307, 91, 1000 + FitHold::kSettleMs + 1, false}}},
        {"at the end of it", {{307, 91, 1000 + FitHold::kSettleMs, true}}},
        {"the clock stepped back", {{307, 91, 999, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FitHold hold;
        hold.Start(307, 126, 1000);
        EXPECT_EQ(307, hold.Width());
        EXPECT_EQ(126, hold.Height());
        for (const Seen& s : c.seen)
            EXPECT_EQ(s.putBack, hold.PutBack(s.width, s.height, s.atMs))
                << s.width << "x" << s.height << " at " << s.atMs;
    }
}

TEST(FitHold, NothingIsHeldWithoutAFitOrAfterStop)
{
    FitHold hold;
    EXPECT_FALSE(hold.PutBack(307, 91, 0));

    hold.Start(307, 126, 1000);
    hold.Stop();
    EXPECT_FALSE(hold.PutBack(307, 91, 1010));

    // An empty panel gives no fit to keep.
    hold.Start(0, 0, 1000);
    EXPECT_FALSE(hold.PutBack(307, 91, 1010));

    // A new fit holds afresh.
    hold.Start(307, 63, 5000);
    EXPECT_TRUE(hold.PutBack(307, 28, 5010));
}
