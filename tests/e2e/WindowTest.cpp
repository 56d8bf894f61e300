#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

using namespace e2e;

TEST(Window, OpensAsSmallStayOnTopToolWindow)
{
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    const Geometry g = ClientGeometry(w);
    EXPECT_EQ(305, g.width);
    EXPECT_EQ(62, g.height);
    EXPECT_NE(std::string::npos, Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"));
    EXPECT_NE(std::string::npos, Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_NE(std::string::npos, Prop(w, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_EQ(1u, clock.VisibleWindows().size()) << "no dialog at start-up";
}
