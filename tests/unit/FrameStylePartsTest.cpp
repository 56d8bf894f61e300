#include "common/logic/ClockSettings.h"
#include "app/logic/FrameStyleParts.h"

#include <gtest/gtest.h>

// The border the program draws must be one the user can catch where the
// style may be sized, and nothing may start a resize where it may not.
TEST(FrameStyleParts, GripsCoverTheBorderExactlyWhereTheStyleIsSizable)
{
    for (int style : {-1, int(FRAME_MOVABLE), int(FRAME_STANDARD), int(FRAME_NONE), 3, 7})
    {
        const FrameStyleParts chrome = FrameStyleParts::For(static_cast<FrameStyle>(style));
        SCOPED_TRACE(style);
        if (chrome.resizable)
        {
            EXPECT_GE(chrome.gripMargin, chrome.borderWidth);
            EXPECT_GT(chrome.gripMargin, 0);
        }
        else
        {
            EXPECT_EQ(0, chrome.gripMargin);
        }
        // Without the window manager's frame the program draws a border;
        // with it, none of its own.
        EXPECT_EQ(!chrome.managerFrame, chrome.borderWidth > 0);
    }
    // Values outside the three styles are the movable frame, as everywhere.
    EXPECT_TRUE(FrameStyleParts::For(static_cast<FrameStyle>(7)).managerFrame);
    EXPECT_TRUE(FrameStyleParts::For(static_cast<FrameStyle>(-1)).managerFrame);
    EXPECT_FALSE(FrameStyleParts::For(FRAME_STANDARD).managerFrame);
    EXPECT_FALSE(FrameStyleParts::For(FRAME_NONE).resizable);
}
